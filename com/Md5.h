#pragma once

#include "com/Windows.h"

#include <string>
#include <string_view>

// Each answers a digest as 32 lower-case hexadecimal digits, or the empty text on failure.
std::string Md5Of(std::string_view bytes);

// Reads the whole file, wherever its position stands, and leaves the position at the end.
std::string Md5OfFile(HANDLE file);
