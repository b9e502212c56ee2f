#pragma once

#include "Log/FunctionName.h"
#include "Log/LogWriting.h"

// One line of the log. While logging is off, no argument is evaluated and nothing is allocated. The name of the
// calling function, "Class::Method", fills the format's first placeholder:
//
//     LOG_INFO(L"[%s]Enter！vid=%s", vid);        printf style; "%s" takes any wide string, null included
//     LOG_INFO_FMT(L"[{}]Id = {}", id);           brace style; also takes UTF-8 strings and enumerations
//
// The _AS forms take the name to show in front of the format. Everything here reaches the log through the DLL's
// exports, so code that is linked into another module can use it too.

#define LOG_INFO(...) LOG_INFO_AS(LOG_FUNCTION_NAME, __VA_ARGS__)
#define LOG_ERROR(...) LOG_ERROR_AS(LOG_FUNCTION_NAME, __VA_ARGS__)
#define LOG_INFO_AS(function, ...) LOG_WITH(WriteNamedPrintf, kInfo, function, __VA_ARGS__)
#define LOG_ERROR_AS(function, ...) LOG_WITH(WriteNamedPrintf, kError, function, __VA_ARGS__)

#define LOG_INFO_FMT(...) LOG_INFO_FMT_AS(LOG_FUNCTION_NAME, __VA_ARGS__)
#define LOG_ERROR_FMT(...) LOG_ERROR_FMT_AS(LOG_FUNCTION_NAME, __VA_ARGS__)
#define LOG_INFO_FMT_AS(function, ...) LOG_WITH(WriteBraces, kInfo, function, __VA_ARGS__)
#define LOG_ERROR_FMT_AS(function, ...) LOG_WITH(WriteBraces, kError, function, __VA_ARGS__)

// Brace style through the narrow writer, without a tag.
#define LOG_ERROR_UTF8(...) LOG_ERROR_UTF8_AS(LOG_FUNCTION_NAME, __VA_ARGS__)
#define LOG_ERROR_UTF8_AS(function, ...) LOG_WITH(WriteNarrowBraces, kError, function, __VA_ARGS__)

// Printf style for a format that has no placeholder for the function's name.
#define LOG_TEXT(...) LOG_WITH(WritePrintf, kInfo, LOG_FUNCTION_NAME, __VA_ARGS__)

#define LOG_FUNCTION_NAME ::logging::FunctionName(__PRETTY_FUNCTION__)
#define LOG_WITH(write, level, ...)                                                                                    \
    (InitLogModule() ? ::logging::write({::logging::level, __FILE_NAME__, __LINE__}, __VA_ARGS__) : void())
