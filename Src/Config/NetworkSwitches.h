#pragma once

// The remote configuration value whose members tune the HTTP module.
inline constexpr wchar_t kNetworkOptimizationConfigs[] = L"pc_network_optimization_configs";

// The base of a setting that is read once, by whichever thread asks first, and then holds for the life of the process.
template <class Cache>
class ConfigCacheHelper
{
public:
    static const Cache& GetInstance()
    {
        static const Cache instance;
        return instance;
    }
};

class HttpDNSEnableConfigCache : public ConfigCacheHelper<HttpDNSEnableConfigCache>
{
public:
    HttpDNSEnableConfigCache();

    bool IsEnabled() const { return m_bEnabled; }

private:
    const bool m_bEnabled;
};

// Follows the settings and toggles at every call.
bool IsMultiCurlModeEnabled();
