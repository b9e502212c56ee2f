#include "host/Brenmar/Routes.h"

#include "PemloxBase/Text.h"
#include "PemloxBase/UrlCoding.h"

#include <algorithm>

namespace
{
std::string EncodeQueryValue(std::string_view value)
{
    return ToUtf8(base::UrlEncode(FromUtf8(value), CP_UTF8));
}
}  // namespace

namespace host
{

std::string VideoQuery(std::string_view vid, std::string_view format)
{
    return "?vid=" + EncodeQueryValue(vid) + "&defn=" + EncodeQueryValue(format);
}

std::string QueryValue(std::string_view url, std::wstring_view name)
{
    CStringW text = FromUtf8(url);
    std::ranges::replace(text, L'?', L'&');

    CStringW value;
    base::GetKeyValue(text, L'&' + std::wstring(name) + L'=', value, L'&');
    return ToUtf8(base::UrlDecode(value, CP_UTF8));
}

}  // namespace host
