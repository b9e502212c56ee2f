/*
 * Matches URLs against lists in the host's settings and supplies the key headers, asking the
 * settings again on each call.
 */
#include "Brenmar/HttpPolicy.h"

#include "host/Core/Settings.h"

namespace business
{

bool IsMatchHttpProtocolUrlFilters(std::string_view url)
{
    return host::MatchesList(host::kProtocolWhiteList, url);
}

bool IsMatchBlackListHttpProtocolUrlFilters(std::string_view url)
{
    return host::MatchesList(host::kProtocolBlackList, url);
}

bool IsMatchVVersionHeaderWhiteList(std::string_view url)
{
    return host::MatchesList(host::kVersionHeaderUrls, url);
}

std::vector<std::string> GetNecessaryUrls()
{
    return host::GetList(host::kUsKeyUrls);
}

std::array<std::string, 2> GetUsKeyHeader()
{
    // Each element is a complete "Name: value" header line, with the key first and its id second.
    return {"Us-Key: " + ToUtf8(host::GetText(host::kUsKey)), "Us-Key-Id: " + ToUtf8(host::GetText(host::kUsKeyId))};
}

}  // namespace business
