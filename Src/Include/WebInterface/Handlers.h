#pragma once

#include "com/Bstr.h"

// The functions behind the method table, each named as its method.
namespace webinterface
{

CComBSTR notImplemented(const CComBSTR& params);
CComBSTR getMyVideoNum(const CComBSTR& params);

// Game downloads.
CComBSTR gameOper(const CComBSTR& params);

// These run a host command, and do not tell the page whether the host accepted it.
CComBSTR login(const CComBSTR& params);
CComBSTR logout(const CComBSTR& params);
CComBSTR switchAccount(const CComBSTR& params);
CComBSTR vipPurchase(const CComBSTR& params);
CComBSTR search(const CComBSTR& params);
CComBSTR play(const CComBSTR& params);

// The main player.
CComBSTR getPlayingVideoInfo(const CComBSTR& params);
CComBSTR getCurrentCid(const CComBSTR& params);
CComBSTR getCurrentVid(const CComBSTR& params);
CComBSTR getCurrentTitle(const CComBSTR& params);
CComBSTR getTraceInfo(const CComBSTR& params);
CComBSTR MainPlayerReplay(const CComBSTR& params);
CComBSTR LiveCaptionPush(const CComBSTR& params);

// The client and its machine.
CComBSTR getSystemInfo(const CComBSTR& params);
CComBSTR getNetworkInfo(const CComBSTR& params);
CComBSTR getDorim32(const CComBSTR& params);
CComBSTR getDorim(const CComBSTR& params);
CComBSTR getChannelInfo(const CComBSTR& params);
CComBSTR getMacList(const CComBSTR& params);
CComBSTR getLudoraSDKVersion(const CComBSTR& params);
CComBSTR getInstalledAppInfo(const CComBSTR& params);
CComBSTR writeClipboard(const CComBSTR& params);

// The user's session.
CComBSTR getLoginStatus(const CComBSTR& params);
CComBSTR getUserType(const CComBSTR& params);
CComBSTR getSession(const CComBSTR& params);
CComBSTR GetUSKeyInfo(const CComBSTR& params);
CComBSTR reportFerrelEvent(const CComBSTR& params);

// Advertising.
CComBSTR getAdRecommendationSwitch(const CComBSTR& params);
CComBSTR setAdRecommendationSwitch(const CComBSTR& params);
CComBSTR isPvMiniGameEnable(const CComBSTR& params);
CComBSTR getObuSdkVersion(const CComBSTR& params);
CComBSTR getAdUnionId(const CComBSTR& params);
CComBSTR getAdPvGameAuthStatus(const CComBSTR& params);
CComBSTR getPvGameSession(const CComBSTR& params);

}  // namespace webinterface
