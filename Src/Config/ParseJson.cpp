#include "Config/ParseJson.h"

#include <exception>

std::optional<Json::Value> ParseJson(std::string_view text) noexcept
{
    const std::unique_ptr<Json::CharReader> reader = MakeJsonReader();
    return reader ? ParseJson(*reader, text) : std::nullopt;
}

std::unique_ptr<Json::CharReader> MakeJsonReader() noexcept
{
    try
    {
        return std::unique_ptr<Json::CharReader>(Json::CharReaderBuilder().newCharReader());
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}

std::optional<Json::Value> ParseJson(Json::CharReader& reader, std::string_view text) noexcept
{
    try
    {
        Json::Value root;
        if (!reader.parse(text.data(), text.data() + text.size(), &root, nullptr))
            return std::nullopt;
        return root;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}
