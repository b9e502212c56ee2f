#include "Include/WebInterface/Handlers.h"

#include "Brenmar/Advertising.h"
#include "HostServices/HostEvents.h"
#include "Include/WebInterface/Answers.h"
#include "Include/WebInterface/Parameters.h"
#include "Ostrel/Config.h"

namespace webinterface
{
namespace
{

constexpr std::wstring_view kSwitchSection = L"NoLoginPersonalAd";
constexpr std::wstring_view kSwitchKey = L"PersonalAdLocalSwitch";
constexpr int kSwitchOn = 1;
constexpr int kSwitchOff = 0;

CComBSTR SwitchError(const wchar_t* message = L"other error")
{
    constexpr int kCode = -2;
    return MakeResult(kCode, message).ToJsonBSTR();
}

}  // namespace

CComBSTR getAdRecommendationSwitch(const CComBSTR& /*params*/)
{
    JsonPropertyBag bag;
    bag.m_mapBool["device"] = GetConfigInt(kSwitchSection, kSwitchKey, kSwitchOn, PEMLOX_CONFIG_USER) == kSwitchOn;
    return bag.ToJsonBSTR();
}

CComBSTR setAdRecommendationSwitch(const CComBSTR& params)
try
{
    if (!params.Get())
        return SwitchError();

    const CParameters parsed(params);
    if (!parsed.HadReader())
        return SwitchError(L"reader is nullptr");
    const auto isOn = parsed.Read([](const Json::Value& root) { return root["device"].asBool(); });
    if (!isOn)
        return SwitchError();

    WriteConfigInt(kSwitchSection, kSwitchKey, *isOn ? kSwitchOn : kSwitchOff, PEMLOX_CONFIG_USER);
    pemloxEvent::NotifyObservers(L"UpdateNoLoginPersonalAdCookie", L"");
    return PlainAnswer();
}
catch (const std::exception&)
{
    return SwitchError();
}

CComBSTR isPvMiniGameEnable(const CComBSTR& /*params*/)
{
    return business::IsPvMiniGameEnable() ? L"1" : L"0";
}

CComBSTR getObuSdkVersion(const CComBSTR& /*params*/)
{
    return AnsiAnswer(business::GetAdSdkVersion());
}

CComBSTR getAdUnionId(const CComBSTR& /*params*/)
{
    return AnsiAnswer(business::GetAdSdkUnionId());
}

CComBSTR getAdPvGameAuthStatus(const CComBSTR& /*params*/)
{
    return business::GetAdPvGameAuthStatus() == business::kPvGameAuthorised ? L"1" : L"2";
}

CComBSTR getPvGameSession(const CComBSTR& /*params*/)
{
    return AnsiAnswer(business::GetPvGameSession());
}

}  // namespace webinterface
