#pragma once

#include <string>
#include <string_view>

// The queries of the back end's URLs, as the business library writes them and the catalogue reads them. All texts are
// UTF-8.
namespace host
{

// "?vid=V&defn=F".
std::string VideoQuery(std::string_view vid, std::string_view format);

// Decoded; empty when the URL has no such parameter.
std::string QueryValue(std::string_view url, std::wstring_view name);

}  // namespace host
