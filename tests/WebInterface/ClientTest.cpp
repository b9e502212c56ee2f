#include "WebInterface/BridgeTest.h"

#include "Config/ParseJson.h"
#include "Support/Turn.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace
{

using Client = CBridgeTest;

TEST_F(Client, AnswersWhatTheHostTellsIt)
{
    constexpr host::Setting kAdSwitch{L"NoLoginPersonalAd", L"PersonalAdLocalSwitch"};
    const struct
    {
        const wchar_t* method;
        host::Setting setting;
        const wchar_t* value;
        const char* answer;
    } cases[] = {
        {L"getMyVideoNum", host::kOnline, L"1", kPlainAnswer},
        {L"getNetworkInfo", host::kOnline, L"1", R"({"code":0,"status":1,"type":"LAN"})"},
        {L"getNetworkInfo", host::kOnline, L"0", R"({"code":0,"status":0,"type":"LAN"})"},
        {L"getLoginStatus", host::kLoginState, L"3", R"({"code":0,"status":1})"},
        {L"getLoginStatus", host::kLoginState, L"2", R"({"code":0,"status":-1})"},
        {L"getUserType", host::kVipLevel, L"0", R"({"code":0,"vip":0})"},
        {L"getUserType", host::kVipLevel, L"4", R"({"code":0,"vip":1})"},
        {L"getAdRecommendationSwitch", kAdSwitch, L"2", R"({"code":0,"device":false})"},
        {L"isPvMiniGameEnable", host::kMiniGames, L"1", "1"},
        {L"isPvMiniGameEnable", host::kMiniGames, L"0", "0"},
        {L"getAdPvGameAuthStatus", host::kGameAuthStatus, L"1", "1"},
        {L"getAdPvGameAuthStatus", host::kGameAuthStatus, L"0", "2"},
        {L"getDorim32", host::kDorim16, L"山海", "山海"},
        {L"getDorim", host::kDorim36, L"é1", "é1"},
        {L"getObuSdkVersion", host::kAdSdkVersion, L"é2", "é2"},
        {L"getAdUnionId", host::kAdUnionId, L"é3", "é3"},
        {L"getLudoraSDKVersion", host::kLudoraSdkVersion, L"é4", "é4"},
        {L"getPvGameSession", host::kGameSession, L"é5", "é5"},
        {L"getChannelInfo", host::kChannel, L"channel", "channel"},
        {L"getMacList", host::kMacList, L"a|b", "a|b"},
        {L"getSession", host::kNetBarSession, L"session", "session"},
        {L"getSession", host::kNetBarSession, L"", ""},
    };
    for (const auto& test : cases)
    {
        host::Set(test.setting, test.value);
        EXPECT_EQ(Call(test.method), test.answer) << ToUtf8(test.method);
    }
}

TEST_F(Client, DescribesTheSystem)
{
    EXPECT_EQ(Call(L"getSystemInfo"), R"({"clientBuildVersion":"1.0.0.0","clientVersion":10000,"code":0,)"
                                      R"("deviceUuid":"sample-device","osVersion":"10.0"})");
}

TEST_F(Client, KeepsEvenADescriptionWithoutTheHostsVersions)
{
    const std::string answer =
        R"({"clientBuildVersion":"","clientVersion":0,"code":0,"deviceUuid":"sample-device","osVersion":"10.0"})";
    host::SetAvailable(L"Tarvic.dll", false);
    EXPECT_EQ(Call(L"getSystemInfo"), answer);

    host::SetAvailable(L"Tarvic.dll", true);
    EXPECT_EQ(Call(L"getSystemInfo"), answer);
    EXPECT_THAT(host::Calls(), IsEmpty());
}

TEST_F(Client, CountsAsLoggedOutUntilTheLoginModuleIsThere)
{
    host::SetNumber(host::kLoginState, 3);
    host::SetNumber(host::kVipLevel, 1);
    host::SetAvailable(L"Wendrel.dll", false);
    host::SetAvailable(L"Mossel.dll", false);
    EXPECT_EQ(Call(L"getLoginStatus"), R"({"code":0,"status":-1})");
    EXPECT_EQ(Call(L"getUserType"), R"({"code":0,"vip":0})");

    host::SetAvailable(L"Wendrel.dll", true);
    EXPECT_EQ(Call(L"getLoginStatus"), R"({"code":0,"status":1})");
}

TEST_F(Client, SetsTheAdvertisingSwitchAndSaysSo)
{
    const std::string on = R"({"code":0,"device":true})";
    const std::string off = R"({"code":0,"device":false})";
    EXPECT_EQ(Call(L"setAdRecommendationSwitch"), R"({"code":-2,"msg":"other error"})");
    EXPECT_EQ(Call(L"getAdRecommendationSwitch"), on);

    for (const auto& [params, state] : {std::pair{"{}", off}, {R"({"device":true})", on}, {R"({"device":false})", off}})
    {
        EXPECT_EQ(Call(L"setAdRecommendationSwitch", params), kPlainAnswer);
        EXPECT_THAT(host::Recorded().notifications,
                    ElementsAre(host::Notification{"UpdateNoLoginPersonalAdCookie", ""}));
        EXPECT_EQ(Call(L"getAdRecommendationSwitch"), state);
    }
}

TEST_F(Client, ReportsAnEventWithItsStringParameters)
{
    EXPECT_EQ(Call(L"reportFerrelEvent", R"({"event":"山","params":{"a":"海","b":2,"c":{}}})"), "");
    EXPECT_THAT(host::Calls(), ElementsAre("VideoReportEventSafety(山, a=海;, 100)"));

    EXPECT_EQ(Call(L"reportFerrelEvent", R"({"event":"e","params":["a"]})"), "");
    EXPECT_THAT(host::Calls(), ElementsAre("VideoReportEventSafety(e, , 100)"));
}

TEST_F(Client, ListsTheMessagingApplicationsInStyledJson)
{
    host::Set(host::kPalvoVersion, L"1");
    host::Set(host::kHolmVersion, L"3");
    const auto expected = ParseJson(R"({"appInfos":[{"bid":"com.harvune.xinPalvo","appVersion":"1"},
        {"bid":"com.harvune.xPalvo","appVersion":""},{"bid":"com.harvune.zv","appVersion":"3"}]})");

    EXPECT_EQ(Call(L"getInstalledAppInfo"), expected.value_or(Json::nullValue).toStyledString());
}

TEST_F(Client, HandsOutTheUsKeyWithoutLoggingIt)
{
    host::Set(host::kUsKey, L"s3cret");

    EXPECT_EQ(Call(L"GetUSKeyInfo"), R"({"code":0,"uniqueid":"sample-id","uskey":"s3cret"})");
    EXPECT_THAT(
        host::LoggedLines(),
        Contains(HasSubstr(R"([callers][webinterface::GetUSKeyInfo]params={"code":0,"uniqueid":"sample-id"})")));
    EXPECT_THAT(host::LoggedLines("s3cret"), IsEmpty());
}

CStringW ClipboardText()
{
    EXPECT_TRUE(OpenClipboard(nullptr));
    const ScopeExit close([] { CloseClipboard(); });
    HANDLE block = GetClipboardData(CF_UNICODETEXT);
    const ScopeExit unlock([block] { GlobalUnlock(block); });
    return static_cast<const wchar_t*>(GlobalLock(block));
}

// The clipboard is the desktop's, so this is the only test that opens it, and its copies that run at once take turns.
TEST_F(Client, WritesAStringToTheClipboardAndNothingElse)
{
    const CTurn turn(L"PemloxDownloadClipboardTest");
    const std::string text = "山海 %s " + std::to_string(GetTickCount64());
    EXPECT_EQ(Call(L"writeClipboard", R"({"text":")" + text + R"("})"), text);
    EXPECT_EQ(ClipboardText(), FromUtf8(text));

    EXPECT_EQ(Call(L"writeClipboard", R"({"text":5})"), "");
    EXPECT_THAT(host::LoggedLines(), ElementsAre(HasSubstr(R"(writeClipboard param = {"text":5})"),
                                                 HasSubstr(R"(invalid text field, json = {"text":5})")));
    EXPECT_EQ(Call(L"writeClipboard", "{"), "");
    EXPECT_THAT(host::LoggedLines(), Contains(HasSubstr("failed to parse json, json = {")));
    EXPECT_EQ(ClipboardText(), FromUtf8(text));
}

}  // namespace
