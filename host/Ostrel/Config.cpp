#include "Ostrel/Config.h"

#include "host/Core/Backend.h"
#include "host/Core/Settings.h"

namespace
{
struct Route
{
    std::wstring_view key;
    const wchar_t* path;
};

constexpr Route kRoutes[] = {
    {L"CGI_GET_UNION_VIDEO_INFO_2001", L"/union/video?ids=%s"},
    {L"CGI_GET_UNION_VBAR_INFO", L"/union/vbar?ids=%s"},
    {L"URL_MINIPAY_PAGE", L"/minipay"},
    {L"URL_MINIPAY_PAGE_NEW", L"/minipay/new"},
};
}  // namespace

// This host keeps the settings of every type together.
DWORD GetConfigDword(std::wstring_view section, std::wstring_view key, DWORD defaultValue, tagPEMLOX_CONFIG_TYPE)
{
    return static_cast<DWORD>(host::GetNumber({section, key}, defaultValue));
}

int GetConfigInt(std::wstring_view section, std::wstring_view key, int defaultValue, tagPEMLOX_CONFIG_TYPE)
{
    return static_cast<int>(host::GetNumber({section, key}, defaultValue));
}

CStringW GetConfigString(std::wstring_view section, std::wstring_view key, std::wstring_view defaultValue,
                         tagPEMLOX_CONFIG_TYPE, int /*flags*/)
{
    return host::GetText({section, key, defaultValue});
}

// What is written lasts until the process ends.
void WriteConfigInt(std::wstring_view section, std::wstring_view key, int value, tagPEMLOX_CONFIG_TYPE)
{
    host::SetNumber({section, key}, value);
}

CStringW GetLiveServerUrl(std::wstring_view key)
{
    CStringW url;
    for (const Route& route : kRoutes)
    {
        if (route.key == key)
            url = FromUtf8(host::ServerUrl()) + route.path;
    }
    return host::GetText(host::ServerUrlTemplate(key, url));
}

CStringW Zv_GetProtocolVersionNumber()
{
    return host::GetText(host::kProtocolVersion);
}
