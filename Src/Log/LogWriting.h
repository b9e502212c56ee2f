#pragma once

#include "com/String.h"
#include "Log/LogExports.h"

#include <fmt/xchar.h>

#include <string_view>
#include <type_traits>

// What the macros of Log.h expand to.
namespace logging
{

inline constexpr unsigned kInfo = 1;
inline constexpr unsigned kError = 3;
inline constexpr wchar_t kTag[] = L"PemloxDownload.dll";

struct Origin
{
    unsigned level;
    const char* file;
    int line;
};

// Turns a value into one that the wide brace formatter takes.
template <class Value>
auto BraceArgument(const Value& value)
{
    if constexpr (std::is_convertible_v<const Value&, CStringView>)
        return std::wstring_view(CStringView(value));
    else if constexpr (std::is_convertible_v<const Value&, std::string_view>)
        return std::wstring(FromUtf8(value));
    else if constexpr (std::is_enum_v<Value>)
        return static_cast<std::underlying_type_t<Value>>(value);
    else
        return value;
}

// A format that does not fit its arguments is logged as it stands.
template <class... Args>
std::wstring FormatBraces(std::wstring_view format, const Args&... args)
{
    try
    {
        return fmt::vformat(fmt::wstring_view(format), fmt::make_wformat_args(BraceArgument(args)...));
    }
    catch (const fmt::format_error&)
    {
        return std::wstring(format);
    }
}

template <class... Args>
void WritePrintf(const Origin& origin, const CStringW& function, const wchar_t* format, const Args&... args)
{
    ZvLogOutToFileW(L"", kTag, origin.level, origin.file, origin.line, ToUtf8(function).c_str(), format,
                    PrintfArgument(args)...);
}

template <class... Args>
void WriteNamedPrintf(const Origin& origin, const CStringW& function, const wchar_t* format, const Args&... args)
{
    WritePrintf(origin, function, format, function, args...);
}

template <class... Args>
void WriteBraces(const Origin& origin, const CStringW& function, std::wstring_view format, const Args&... args)
{
    ZvLogOutToFileFMTW(L"", kTag, origin.level, origin.file, origin.line, function.c_str(),
                       FormatBraces(format, function, args...).c_str());
}

template <class... Args>
void WriteNarrowBraces(const Origin& origin, const CStringW& function, std::string_view format, const Args&... args)
{
    ZvLogOutToFileFMTA("", "", origin.level, origin.file, origin.line, ToUtf8(function).c_str(),
                       ToUtf8(FormatBraces(FromUtf8(format), function, args...)).c_str());
}

}  // namespace logging
