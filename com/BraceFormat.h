#pragma once

#include "com/String.h"

#include <fmt/xchar.h>

#include <string_view>
#include <type_traits>

// A value as a brace-style argument: any wide or UTF-8 text, null included, and an enumeration as its number.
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

// Out of line, because the wide formatter takes seconds to compile wherever it is instantiated.
CStringW FormatBracesV(std::wstring_view format, fmt::wformat_args arguments);

// Brace-style formatting. A format that does not fit its arguments comes back as it stands.
template <class... Arguments>
CStringW FormatBraces(std::wstring_view format, const Arguments&... arguments)
{
    return FormatBracesV(format, fmt::make_wformat_args(BraceArgument(arguments)...));
}
