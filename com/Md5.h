#pragma once

#include "com/Windows.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Each answers a digest as 32 lower-case hexadecimal digits, or the empty text on failure.
std::string Md5Of(std::string_view bytes);

// `read` fills a buffer and answers with the count: 0 at the end, nothing on failure.
std::string Md5OfStream(const std::function<std::optional<DWORD>(std::span<char> buffer)>& read);

// Reads the whole file, wherever its position stands, and leaves the position at the end.
std::string Md5OfFile(HANDLE file);
