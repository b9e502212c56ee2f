#include "Config/NetworkSwitches.h"

#include "Brenmar/RemoteConfig.h"
#include "Ostrel/Config.h"

HttpDNSEnableConfigCache::HttpDNSEnableConfigCache()
    : m_bEnabled(business::GetToggle(L"pc_enable_httpdns", true) &&
                 GetConfigDword(L"httpdns", L"enable", 1, PEMLOX_CONFIG_USER) != 0)
{
}

bool IsMultiCurlModeEnabled()
{
    if (GetConfigInt(L"Ko", L"ForceDisableMultiMode", 0, PEMLOX_CONFIG_USER) != 0)
        return false;
    return business::GetToggleFromConfigJson2(kNetworkOptimizationConfigs, L"pc_enable_multi_curl", false) ||
           GetConfigInt(L"Ko", L"UseMultiMode1", 0, PEMLOX_CONFIG_USER) != 0;
}
