#include "Config/ParseJson.h"

#include <json/reader.h>

#include <exception>
#include <memory>

std::optional<Json::Value> ParseJson(std::string_view text) noexcept
{
    try
    {
        const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
        Json::Value root;
        if (!reader->parse(text.data(), text.data() + text.size(), &root, nullptr))
            return std::nullopt;
        return root;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}
