#pragma once

#include "com/Bstr.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A view of any wide text, for parameters. Unlike its base it takes a null pointer, as empty: COM callers pass null for
// the empty string.
class CStringView : public std::wstring_view
{
public:
    CStringView() = default;
    CStringView(const wchar_t* text) : std::wstring_view(text ? text : L"") {}
    CStringView(std::wstring_view text) : std::wstring_view(text) {}
    CStringView(const std::wstring& text) : std::wstring_view(text) {}
    CStringView(const CComBSTR& text) : std::wstring_view(text.View()) {}
};

// The standard wide string, which likewise takes a null pointer as empty.
class CStringW : public std::wstring
{
public:
    CStringW() = default;
    CStringW(const wchar_t* text) : std::wstring(CStringView(text)) {}
    CStringW(std::wstring text) : std::wstring(std::move(text)) {}
    CStringW(const CComBSTR& text) : std::wstring(text.View()) {}
    explicit CStringW(std::wstring_view text) : std::wstring(text) {}
};

template <>
struct std::hash<CStringW> : std::hash<std::wstring>
{
};

// Conversions never fail: what the other side cannot hold is replaced.
std::string ToCodePage(CStringView text, UINT codePage);
CStringW FromCodePage(std::string_view text, UINT codePage);
std::string ToUtf8(CStringView text);
CStringW FromUtf8(std::string_view text);
CStringW FromUtf8(const char* text);  // Null reads as empty.

CStringW Trim(CStringView text);
CStringW ToLower(CStringView text);
bool EqualsIgnoreCase(CStringView left, CStringView right);

// The pieces between the separators, without the empty ones.
std::vector<CStringW> SplitNonEmpty(CStringView text, wchar_t separator);

// Equality as automation defines it: VarBstrCmp in the user's locale, case-sensitive. Texts that differ unit by unit
// may still be the same.
bool IsSameText(CStringView left, CStringView right);

// A hash that agrees with IsSameText.
size_t HashText(CStringView text);

// A value as a printf argument: a string object becomes its characters, a null text the empty one.
template <class T>
auto PrintfArgument(const T& value)
{
    if constexpr (std::is_base_of_v<std::wstring, T>)
        return value.c_str();
    else if constexpr (std::is_same_v<T, CComBSTR> || std::is_convertible_v<T, const wchar_t*>)
        return CStringView(value).data();
    else
    {
        static_assert(std::is_scalar_v<T>, "printf takes numbers, pointers and terminated wide texts");
        return value;
    }
}

// Wide printf by the rules of the Windows runtime: "%s" is a wide text, and "%I64u" is known. The format must be the
// program's own, never outside text. An invalid one throws E_INVALIDARG.
CStringW FormatTextV(const wchar_t* format, va_list arguments);
CStringW FormatTextRaw(const wchar_t* format, ...);

template <class... Arguments>
CStringW FormatText(const wchar_t* format, const Arguments&... arguments)
{
    return FormatTextRaw(format, PrintfArgument(arguments)...);
}
