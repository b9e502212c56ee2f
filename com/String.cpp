#include "com/String.h"

#include "com/Handle.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cwctype>

namespace
{
template <class Text>
int LengthOf(const Text& text)
{
    return static_cast<int>(text.size());
}

template <class Char>
bool IsAscii(std::basic_string_view<Char> text)
{
    return std::ranges::all_of(text, [](Char c) { return static_cast<std::make_unsigned_t<Char>>(c) < 0x80; });
}

// Most texts are ASCII, and copying those is several times cheaper than the system's two passes.
template <class Result, class Char>
Result CopyAscii(std::basic_string_view<Char> text)
{
    Result result(text.size(), 0);
    std::ranges::transform(text, result.begin(), [](Char c) { return static_cast<typename Result::value_type>(c); });
    return result;
}
}  // namespace

std::string ToCodePage(CStringView text, UINT codePage)
{
    const auto convert = [&](char* buffer, int size) {
        return WideCharToMultiByte(codePage, 0, text.data(), LengthOf(text), buffer, size, nullptr, nullptr);
    };
    std::string result(convert(nullptr, 0), '\0');
    convert(result.data(), LengthOf(result));
    return result;
}

CStringW FromCodePage(std::string_view text, UINT codePage)
{
    const auto convert = [&](wchar_t* buffer, int size) {
        return MultiByteToWideChar(codePage, 0, text.data(), LengthOf(text), buffer, size);
    };
    std::wstring result(convert(nullptr, 0), L'\0');
    convert(result.data(), LengthOf(result));
    return result;
}

std::string ToUtf8(CStringView text)
{
    return IsAscii(text) ? CopyAscii<std::string>(text) : ToCodePage(text, CP_UTF8);
}

CStringW FromUtf8(std::string_view text)
{
    if (IsAscii(text))
        return CopyAscii<std::wstring>(text);
    return FromCodePage(text, CP_UTF8);
}

CStringW FromUtf8(const char* text)
{
    return FromUtf8(std::string_view(text ? text : ""));
}

CStringW Trim(CStringView text)
{
    while (!text.empty() && std::iswspace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && std::iswspace(text.back()))
        text.remove_suffix(1);
    return CStringW(text);
}

CStringW ToLower(CStringView text)
{
    CStringW result(text);
    CharLowerBuffW(result.data(), static_cast<DWORD>(result.size()));
    return result;
}

bool EqualsIgnoreCase(CStringView left, CStringView right)
{
    if (left.empty() || right.empty())
        return left.size() == right.size();
    return CompareStringOrdinal(left.data(), LengthOf(left), right.data(), LengthOf(right), TRUE) == CSTR_EQUAL;
}

std::vector<CStringW> SplitNonEmpty(CStringView text, wchar_t separator)
{
    std::vector<CStringW> pieces;
    for (size_t begin = 0; begin < text.size();)
    {
        const size_t end = std::min(text.find(separator, begin), text.size());
        if (end > begin)
            pieces.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return pieces;
}

bool IsSameText(CStringView left, CStringView right)
{
    return left.compare(right) == 0 ||
           VarBstrCmp(CComBSTR(left).Get(), CComBSTR(right).Get(), LOCALE_USER_DEFAULT, 0) == VARCMP_EQ;
}

size_t HashText(CStringView text)
{
    const auto writeSortKey = [&](char* key, int size) {
        return LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY, text.data(), LengthOf(text),
                            reinterpret_cast<wchar_t*>(key), size);
    };
    const std::hash<std::string_view> hash;

    alignas(wchar_t) std::array<char, 256> shortKey{};
    if (const int size = writeSortKey(shortKey.data(), LengthOf(shortKey)))
        return hash({shortKey.data(), static_cast<size_t>(size)});

    std::string longKey(writeSortKey(nullptr, 0), '\0');
    writeSortKey(longKey.data(), LengthOf(longKey));
    return hash(longKey);
}

CStringW FormatTextV(const wchar_t* format, va_list arguments)
{
    va_list measured;
    va_copy(measured, arguments);
    const int length = _vscwprintf(format, measured);
    va_end(measured);
    if (length < 0)
        throw CComError(E_INVALIDARG);

    std::wstring result(length, L'\0');
    _vsnwprintf(result.data(), result.size() + 1, format, arguments);
    return result;
}

CStringW FormatTextRaw(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const ScopeExit end([&] { va_end(arguments); });
    return FormatTextV(format, arguments);
}
