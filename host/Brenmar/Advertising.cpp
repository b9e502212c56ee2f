#include "Brenmar/Advertising.h"

#include "host/Core/BridgeSettings.h"

namespace business
{

std::string GetAdSdkVersion()
{
    return ToCodePage(host::GetText(host::kAdSdkVersion), CP_ACP);
}

std::string GetAdSdkUnionId()
{
    return ToCodePage(host::GetText(host::kAdUnionId), CP_ACP);
}

bool IsPvMiniGameEnable()
{
    return host::IsOn(host::kMiniGames);
}

int GetAdPvGameAuthStatus()
{
    return static_cast<int>(host::GetNumber(host::kGameAuthStatus));
}

std::string GetPvGameSession()
{
    return ToCodePage(host::GetText(host::kGameSession), CP_ACP);
}

}  // namespace business
