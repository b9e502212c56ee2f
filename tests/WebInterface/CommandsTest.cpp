#include "Include/WebInterface/HostCommand.h"
#include "Include/WebInterface/LaunchCommandInfo.h"
#include "WebInterface/BridgeTest.h"

#include <thread>

using testing::ElementsAre;

namespace
{

struct Case
{
    const wchar_t* method;
    const char* params;
    const char* command;  // Null for none.
};

class HostCommands : public CBridgeTest
{
protected:
    static void ExpectCommands(const std::vector<Case>& cases)
    {
        for (const Case& test : cases)
        {
            SCOPED_TRACE(test.params);
            EXPECT_EQ(Call(test.method, test.params), kPlainAnswer);
            EXPECT_EQ(Commands(), test.command ? Texts{test.command} : Texts{});
        }
    }
};

TEST_F(HostCommands, AreBuiltFromThePagesParameters)
{
    ExpectCommands({
        {L"login", R"({"parent":"12","minipayurl":"u"})", "pemlox://sso/login=1&parent=12&minipayurl=u"},
        {L"login", R"({"parent":12,"minipayurl":[]})", "pemlox://sso/login=1&parent=12"},
        {L"logout", R"({"parent":"12"})", "pemlox://sso/logout=1&parent=12"},
        {L"switchAccount", R"({"parent":"p","silent":1,"hidephone":2,"minipayurl":"u"})",
         "pemlox://sso/changeaccount=1&parent=p&silentlogout=1&hidephone=2&minipayurl=u"},
        {L"switchAccount", R"({"parent":5,"silent":"1","hidephone":2})",
         "pemlox://sso/changeaccount=1&parent=&silentlogout=0&hidephone=2"},
        {L"search", R"({"keyword":"山海 100%s","qs":"a b&c=d"})",
         "pemlox://openSearchPage/keyword=山海 100%s&qs=a+b%26c%3Dd"},
        {L"play", R"({"cid":"c","startTime":30,"expansion":"a=1&b=2"})", "pemlox://sso/a=1&b=2&start=30&cid=c"},
        {L"play", R"({"vid":"c","cid":"c","lid":"l","startTime":-1,"streamid":[]})",
         "pemlox://sso/&start=4294967295&lid=l&cid=c&vid=c"},
        {L"play", R"({"streamid":"s","pid":"p","mid":"m","defn":"hd","sourceUrl":"u"})",
         "pemlox://sso/&pid=p&mid=m&sid=s&defn=hd"},
        {L"play", R"({"sourceUrl":"http://a.example/?x=1&y=2","expansion":"e=1"})",
         "pemloxex://openportal/e=1&portalurl=http://a.example/?x=1&y=2"},
        {L"play", R"({"lid":"l","pid":"p"})", nullptr},
    });

    EXPECT_EQ(Call(L"search"), R"({"code":-1,"msg":"param error"})");
    EXPECT_EQ(Call(L"play"), kPlainAnswer);
}

TEST_F(HostCommands, GainNoKeyFromAValue)
{
    ExpectCommands({
        {L"login", R"({"parent":"&a=","minipayurl":"&b="})", "pemlox://sso/login=1&parent=%26a%3D&minipayurl=%26b%3D"},
        {L"switchAccount", R"({"parent":"&a="})",
         "pemlox://sso/changeaccount=1&parent=%26a%3D&silentlogout=0&hidephone=0"},
        {L"search", R"({"keyword":"a\u0000b\n=","qs":"c\u0000d"})",
         "pemlox://openSearchPage/keyword=a%00b%0A%3D&qs=c%00d"},
        {L"play", R"({"lid":"=","cid":"=","vid":"="})", "pemlox://sso/&start=0&lid=%3D&cid=%3D&vid=%3D"},
        {L"play", R"({"pid":"=","mid":"=","streamid":"=","defn":"="})",
         "pemlox://sso/&pid=%3D&mid=%3D&sid=%3D&defn=%3D"},
    });

    Call(L"logout", R"({"parent":"1&localvideo=C:\\evil.exe"})");
    CLaunchCommandInfo launch;
    launch.Parse(FromUtf8(Commands().at(0)).c_str(), 1);
    EXPECT_EQ(launch.logout, 1U);
    EXPECT_EQ(launch.localFile, L"");
}

TEST_F(HostCommands, StayWholeAroundALoneSurrogate)
{
    for (const wchar_t* params : {LR"({"cid":"a\udc00b","vid":"v"})", L"{\"cid\":\"a\xD800"
                                                                      L"b\",\"vid\":\"v\"}"})
    {
        CallWide(L"play", params);
        EXPECT_THAT(Commands(), ElementsAre(testing::AllOf(testing::StartsWith("pemlox://sso/&start=0&cid=a\uFFFD"),
                                                           testing::EndsWith("b&vid=v"))));
    }
}

TEST_F(HostCommands, OpenTheNewPurchasePageUnlessItIsSwitchedOff)
{
    host::Set(host::ServerUrlTemplate(L"URL_MINIPAY_PAGE_NEW"), L"http://new/?a=1&b=%s");
    host::Set(host::ServerUrlTemplate(L"URL_MINIPAY_PAGE"), L"old 高");
    ExpectCommands({{L"vipPurchase", "", "pemlox://sso/minipayurl=http%3A%2F%2Fnew%2F%3Fa%3D1%26b%3D%25s"}});

    host::Set(host::Remote(L"pc_enable_minipay_url_new"), L"false");
    ExpectCommands({{L"vipPurchase", "", "pemlox://sso/minipayurl=old+%E9%AB%98"}});
}

TEST_F(HostCommands, ThatAreRefusedOrUndeliveredAreNotReportedToThePage)
{
    EXPECT_TRUE(webinterface::ExecuteHostCommand(nullptr));

    host::SetNumber(host::kCommandStatus, 1);
    EXPECT_FALSE(webinterface::ExecuteHostCommand(L"pemlox://sso/"));
    EXPECT_EQ(Call(L"logout"), kPlainAnswer);

    host::SetNumber(host::kCommandStatus, 0);
    host::SetAvailable(L"Tarvic.dll", false);
    EXPECT_FALSE(webinterface::ExecuteHostCommand(L"pemlox://sso/"));
    for (const wchar_t* method : {L"login", L"logout", L"switchAccount", L"vipPurchase", L"search", L"play"})
        ExpectCommands({{method, R"({"vid":"v"})", nullptr}});
}

TEST_F(HostCommands, ReleaseTheHostsObjectWhileTheirThreadStillHasCom)
{
    HRESULT afterwards = E_FAIL;
    std::thread([&] {
        webinterface::ExecuteHostCommand(L"pemlox://sso/");
        afterwards = CoInitialize(nullptr);
        CoUninitialize();
    }).join();

    EXPECT_THAT(host::Calls("HostApi"), ElementsAre("HostApi.FinalRelease(1)"));
    EXPECT_EQ(afterwards, S_OK) << "COM was left initialised.";
}

}  // namespace
