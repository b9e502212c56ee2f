#include "Include/WebInterface/WebInterface.h"

#include "Include/WebInterface/Answers.h"
#include "Include/WebInterface/Handlers.h"

namespace webinterface
{

bool MethodNameLess::operator()(const CComBSTR& left, const CComBSTR& right) const
{
    return VarBstrCmp(left.Get(), right.Get(), LOCALE_USER_DEFAULT, 0) == VARCMP_LT;
}

CComBSTR notImplemented(const CComBSTR& /*params*/)
{
    return MakeResult(-1, L"not implement").ToJsonBSTR();
}

CComBSTR getMyVideoNum(const CComBSTR& /*params*/)
{
    return PlainAnswer();
}

const std::map<CComBSTR, MethodHandler, MethodNameLess> methodTable = {
    {L"getSystemInfo", getSystemInfo},
    {L"getNetworkInfo", getNetworkInfo},
    {L"getLoginStatus", getLoginStatus},
    {L"getUserInfo", notImplemented},
    {L"login", login},
    {L"logout", logout},
    {L"switchAccount", switchAccount},
    {L"vipPurchase", vipPurchase},
    {L"getCookies", notImplemented},
    {L"setContentSize", notImplemented},
    {L"setViewVisibility", notImplemented},
    {L"getViewVisibility", notImplemented},
    {L"close", notImplemented},
    {L"load", notImplemented},
    {L"play", play},
    {L"search", search},
    {L"message", notImplemented},
    {L"getUserType", getUserType},
    {L"changeVid", notImplemented},
    {L"getPlayingVideoInfo", getPlayingVideoInfo},
    {L"onPurchaseSuccessed", notImplemented},
    {L"onProfileForPemloxDidUpdated", notImplemented},
    {L"getMyVideoNum", getMyVideoNum},
    {L"gameOper", gameOper},
    {L"getCurrentCid", getCurrentCid},
    {L"getCurrentVid", getCurrentVid},
    {L"getCurrentTitle", getCurrentTitle},
    {L"getTraceInfo", getTraceInfo},
    {L"getAdRecommendationSwitch", getAdRecommendationSwitch},
    {L"setAdRecommendationSwitch", setAdRecommendationSwitch},
    {L"isPvMiniGameEnable", isPvMiniGameEnable},
    {L"MainPlayerReplay", MainPlayerReplay},
    {L"getDorim32", getDorim32},
    {L"getDorim", getDorim},
    {L"getChannelInfo", getChannelInfo},
    {L"getMacList", getMacList},
    {L"getSession", getSession},
    {L"getObuSdkVersion", getObuSdkVersion},
    {L"getAdUnionId", getAdUnionId},
    {L"getLudoraSDKVersion", getLudoraSDKVersion},
    {L"getAdPvGameAuthStatus", getAdPvGameAuthStatus},
    {L"getPvGameSession", getPvGameSession},
    {L"LiveCaptionPush", LiveCaptionPush},
    {L"reportFerrelEvent", reportFerrelEvent},
    {L"getInstalledAppInfo", getInstalledAppInfo},
    {L"writeClipboard", writeClipboard},
    {L"GetUSKeyInfo", GetUSKeyInfo},
};

const std::set<CComBSTR, MethodNameLess> flaggedMethodSet = {L"gameOper"};

}  // namespace webinterface
