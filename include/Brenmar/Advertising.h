#pragma once

#include "Brenmar/Api.h"

#include <string>

// The texts are in the ANSI code page.
namespace business
{

inline constexpr int kPvGameAuthorised = 1;

BRENMAR_API std::string GetAdSdkVersion();
BRENMAR_API std::string GetAdSdkUnionId();

BRENMAR_API bool IsPvMiniGameEnable();
BRENMAR_API int GetAdPvGameAuthStatus();
BRENMAR_API std::string GetPvGameSession();

}  // namespace business
