#pragma once

#include <json/reader.h>
#include <json/value.h>

#include <memory>
#include <optional>
#include <string_view>

// Reads UTF-8 text with the library's default reader. Text that is not JSON, or is nested too deeply to read, gives
// nothing. The root may be of any type, and the library throws when a value is read as a type that it does not have.
std::optional<Json::Value> ParseJson(std::string_view text) noexcept;

// The same in two steps. The reader is null when it cannot be made.
std::unique_ptr<Json::CharReader> MakeJsonReader() noexcept;
std::optional<Json::Value> ParseJson(Json::CharReader& reader, std::string_view text) noexcept;
