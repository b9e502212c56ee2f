#pragma once

#include "Brenmar/Api.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace business
{

inline constexpr char kHttpHeaderVersionName[] = "Pemlox-Version";

// All texts are UTF-8.
BRENMAR_API bool IsMatchHttpProtocolUrlFilters(std::string_view url);
BRENMAR_API bool IsMatchBlackListHttpProtocolUrlFilters(std::string_view url);
BRENMAR_API bool IsMatchVVersionHeaderWhiteList(std::string_view url);

// A request whose host and path end in one of these needs the us-key header lines, which are credentials.
BRENMAR_API std::vector<std::string> GetNecessaryUrls();
BRENMAR_API std::array<std::string, 2> GetUsKeyHeader();

}  // namespace business
