#include "com/BraceFormat.h"
#include "com/Handle.h"
#include "com/String.h"
#include "Log/LogExports.h"
#include "Log/LogManager.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{
constexpr unsigned kLowestLevel = 1;
constexpr unsigned kHighestLevel = 3;
constexpr size_t kNarrowTagLimit = 128;
constexpr size_t kNarrowFunctionLimit = 256;
constexpr size_t kNarrowMessageLimit = 4096;
constexpr size_t kNarrowFormatBuffer = 2048;
constexpr wchar_t kDefaultModule[] = L"Default";

const char* OrEmpty(const char* text)
{
    return text ? text : "";
}

bool HasText(const auto* text)
{
    return text && *text;
}

bool IsAsciiText(const char* text)
{
    return HasText(text) && std::ranges::all_of(std::string_view(text), [](char byte) { return isascii(byte); });
}

bool IsLogTagMarked(const wchar_t* tag)
{
    const auto manager = HasText(tag) ? logging::GetManager() : nullptr;
    int flag = 1;
    if (manager)
        manager->QueryTag(tag, &flag);
    return flag == 0;
}

bool IsLogTagMarkedA(const char* tag)
{
    return HasText(tag) && strnlen(tag, kNarrowTagLimit) < kNarrowTagLimit &&
           IsLogTagMarked(FromCodePage(tag, CP_THREAD_ACP).c_str());
}

// One optional part of a line's prefix.
std::wstring Part(CStringView text, bool shown = true)
{
    return shown && !text.empty() ? L'[' + std::wstring(text) + L']' : std::wstring();
}

// The printf-style lines show the elapsed time signed, the brace-style ones unsigned.
template <class Number>
std::wstring ElapsedPart()
{
    return FormatBraces(L"[{}ms]", static_cast<Number>(logging::ElapsedMs()));
}

std::string FormatNarrow(const char* format, va_list arguments)
{
    std::string text(kNarrowFormatBuffer, '\0');
    const auto print = [&] {
        va_list copy;
        va_copy(copy, arguments);
        const ScopeExit end([&] { va_end(copy); });
        return _vsnprintf(text.data(), text.size(), format, copy);
    };

    int length = print();
    if (length < 0)
    {
        text.resize(std::max(_vscprintf(format, arguments), 0));
        length = print();
    }
    if (length < 0)
        throw CComError(E_INVALIDARG);
    text.resize(length);
    return text;
}

bool Write(const wchar_t* module, const std::wstring& text, unsigned level, const char* file, int line)
{
    const auto manager = level >= kLowestLevel && level <= kHighestLevel ? logging::GetManager() : nullptr;
    if (manager)
        manager->Write(module, text.c_str(), static_cast<int>(level), file, line);
    return manager != nullptr;
}

bool WriteNarrow(const char* module, const std::wstring& text, unsigned level, const char* file, int line)
{
    return Write(module ? FromUtf8(module).c_str() : kDefaultModule, text, level, OrEmpty(file), line);
}

// The frame of every writer: nothing is composed while the log is off, and no exception leaves the export.
template <class Writer>
int RunWriter(const char* file, int line, const char* function, const Writer& writer) noexcept
{
    try
    {
        return InitLogModule() && writer();
    }
    catch (const std::exception&)
    {
        // Memory may be what is lacking.
        std::array<char, kNarrowFormatBuffer> text{};
        _snprintf(text.data(), text.size() - 1, "[ERROR] error log message [file=%s][line=%d][function=%s] ",
                  OrEmpty(file), line, OrEmpty(function));
        OutputDebugStringA(text.data());
        return 0;
    }
}
}  // namespace

int ZvLogOutToFileW(const wchar_t* module, const wchar_t* tag, unsigned level, const char* file, int line,
                    const char* function, const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const ScopeExit end([&] { va_end(arguments); });
    return RunWriter(file, line, function, [&] {
        const CStringW message = FormatTextV(format ? format : L"", arguments);
        if (message.empty())
            return false;
        const std::wstring prefix = ElapsedPart<int>() + Part(tag, IsLogTagMarked(tag)) +
                                    Part(FromCodePage(OrEmpty(function), CP_THREAD_ACP), HasText(module));
        return Write(module, prefix + message, level, file, line);
    });
}

int ZvLogOutToFileNoFormatW(const wchar_t* module, const wchar_t* tag, unsigned level, const char* file, int line,
                            const wchar_t* function, const wchar_t* message)
{
    return RunWriter(file, line, nullptr, [&] {
        if (!HasText(message))
            return false;
        const wchar_t* name = module ? module : kDefaultModule;
        const std::wstring prefix = ElapsedPart<int>() + Part(tag, IsLogTagMarked(tag)) + Part(function, HasText(name));
        return Write(name, prefix + message, level, file, line);
    });
}

// The two brace-style writers show the tags that the others hide.
int ZvLogOutToFileFMTW(const wchar_t* module, const wchar_t* tag, unsigned level, const char* file, int line,
                       const wchar_t* function, const wchar_t* message)
{
    return RunWriter(file, line, nullptr, [&] {
        if (!message)
            return false;
        const wchar_t* name = module ? module : kDefaultModule;
        const std::wstring parts = Part(tag, !IsLogTagMarked(tag)) + Part(function, HasText(name));
        return Write(name, ElapsedPart<DWORD>() + parts + message, level, file, line);
    });
}

int ZvLogOutToFileFMTA(const char* module, const char* tag, unsigned level, const char* file, int line,
                       const char* function, const char* message)
{
    return RunWriter(file, line, function, [&] {
        if (!IsAsciiText(message))
            return false;
        const std::wstring parts =
            Part(FromUtf8(tag), !IsLogTagMarkedA(tag)) + Part(FromUtf8(function), HasText(module));
        const std::wstring prefix = parts.empty() ? parts : ElapsedPart<DWORD>() + parts;
        return WriteNarrow(module, prefix + FromUtf8(message), level, file, line);
    });
}

int ZvLogOutToFileA(const char* module, const char* tag, unsigned level, const char* file, int line,
                    const char* function, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const ScopeExit end([&] { va_end(arguments); });
    return RunWriter(file, line, function, [&] {
        const std::string message = IsAsciiText(format) ? FormatNarrow(format, arguments) : std::string();
        if (message.empty())
            return false;
        const std::wstring prefix =
            ElapsedPart<int>() + Part(FromUtf8(tag), IsLogTagMarkedA(tag)) + Part(FromUtf8(function), HasText(module));
        return Write(FromUtf8(module).c_str(), prefix + FromUtf8(message), level, file, line);
    });
}

int ZvLogOutToFileNoFormatA(const char* module, const char* tag, unsigned level, const char* file, int line,
                            const char* function, const char* message)
{
    return RunWriter(file, line, function, [&] {
        if (!IsAsciiText(message))
            return false;
        const std::string_view kept = std::string_view(message).substr(0, kNarrowMessageLimit);
        const std::string_view name = std::string_view(OrEmpty(function)).substr(0, kNarrowFunctionLimit);
        const std::wstring parts = Part(FromUtf8(name)) + Part(FromUtf8(tag), IsLogTagMarkedA(tag));
        const wchar_t* format = kept.size() == kNarrowMessageLimit ? L"[{}ms]LIMIT LENGTH TO 4096{}" : L"[{}ms]{}";
        const CStringW prefix = FormatBraces(format, logging::ElapsedMs(), parts);
        return WriteNarrow(module, prefix + FromUtf8(kept), level, file, line);
    });
}
