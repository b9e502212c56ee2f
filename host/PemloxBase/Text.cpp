#include "PemloxBase/Text.h"

#include <algorithm>

namespace base
{

bool GetKeyValue(const CStringW& source, std::wstring_view key, CStringW& value, wchar_t separator)
{
    const size_t position = source.find(key);
    if (position == CStringW::npos)
        return false;
    const size_t start = position + key.size();
    value = source.substr(start, source.find(separator, start) - start);
    return true;
}

bool IsNumber(const CStringW& text)
{
    return !text.empty() && std::ranges::all_of(text, [](wchar_t unit) { return unit >= L'0' && unit <= L'9'; });
}

std::vector<CStringW> split(const CStringW& text, wchar_t separator)
{
    std::vector<CStringW> pieces(text.empty() ? 0 : 1);
    for (const wchar_t unit : text)
    {
        if (unit == separator)
            pieces.emplace_back();
        else
            pieces.back() += unit;
    }
    return pieces;
}

CStringW Utf8ToWide(std::string_view text)
{
    return FromUtf8(text);
}

std::string WideToUtf8(const CStringW& text)
{
    return ToUtf8(text);
}

}  // namespace base
