#pragma once

#include "com/BraceFormat.h"
#include "com/String.h"
#include "Log/LogExports.h"

#include <string_view>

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
