#include "Include/WebInterface/Handlers.h"

#include "Brenmar/Client.h"
#include "Include/WebInterface/Answers.h"
#include "Include/WebInterface/HostCommand.h"
#include "Ostrel/Network.h"
#include "PemloxBase/System.h"
#include "PemloxBase/Text.h"
#include "PemloxBase/Versions.h"

#include <json/value.h>

namespace webinterface
{
namespace
{

struct MessagingApp
{
    const char* bundleId;
    CStringW (*getVersion)();
};

const MessagingApp kMessagingApps[] = {
    {"com.harvune.xinPalvo", base::GetPalvoVersion},
    {"com.harvune.xPalvo", base::GetPalvoBetaVersion},
    {"com.harvune.zv", base::GetHolmVersion},
};

CComBSTR DescribeSystem()
{
    int versionNumber = 0;
    if (const CComPtr<IHostApi> api = CreateHostApi())
        api->GetVersionNumber(&versionNumber);

    CComBSTR buildVersion;
    if (const CComPtr<IHostApi> api = CreateHostApi())
        api->GetBuildVersion(buildVersion.Put());

    JsonPropertyBag bag;
    bag.m_mapInt["clientVersion"] = versionNumber;
    bag.m_mapWString["clientBuildVersion"] = buildVersion;
    bag.m_mapWString["osVersion"] = base::GetOsVersionNumber();
    bag.m_mapWString["deviceUuid"] = business::GetDeviceGuidStr();
    return bag.ToJsonBSTR();
}

CComBSTR DescribeMessagingApps()
{
    Json::Value root;
    for (const MessagingApp& app : kMessagingApps)
    {
        Json::Value& info = root["appInfos"].append(Json::objectValue);
        info["bid"] = app.bundleId;
        info["appVersion"] = base::WideToUtf8(app.getVersion());
    }
    return CComBSTR(FromUtf8(root.toStyledString()));
}

}  // namespace

CComBSTR getSystemInfo(const CComBSTR& /*params*/)
{
    // The first answer is kept even when the host's versions could not be read.
    static const CComBSTR answer = DescribeSystem();
    return answer;
}

CComBSTR getNetworkInfo(const CComBSTR& /*params*/)
{
    JsonPropertyBag bag;
    bag.m_mapInt["status"] = base::GetOnLine() ? 1 : 0;
    bag.m_mapWString["type"] = L"LAN";
    return bag.ToJsonBSTR();
}

// Despite its name this answers the 16 form.
CComBSTR getDorim32(const CComBSTR& /*params*/)
{
    return CComBSTR(FromUtf8(business::GetDorim16()));
}

CComBSTR getDorim(const CComBSTR& /*params*/)
{
    return AnsiAnswer(business::GetDorim36());
}

CComBSTR getChannelInfo(const CComBSTR& /*params*/)
{
    return CComBSTR(business::GetChannelInfo());
}

CComBSTR getMacList(const CComBSTR& /*params*/)
{
    return CComBSTR(GetAllMac());
}

CComBSTR getLudoraSDKVersion(const CComBSTR& /*params*/)
{
    return AnsiAnswer(business::GetLudoraSDKVersion());
}

CComBSTR getInstalledAppInfo(const CComBSTR& /*params*/)
{
    try
    {
        return DescribeMessagingApps();
    }
    catch (const std::exception&)
    {
        return L"";
    }
}

}  // namespace webinterface
