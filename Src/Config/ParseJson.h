#pragma once

#include <json/value.h>

#include <optional>
#include <string_view>

// Reads UTF-8 text with the library's default reader. Text that is not JSON, or is nested too deeply to read, gives
// nothing. The root may be of any type, and the library throws when a value is read as a type that it does not have.
std::optional<Json::Value> ParseJson(std::string_view text) noexcept;
