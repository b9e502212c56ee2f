#include "WebInterface/BridgeTest.h"

#include "com/Files.h"

using testing::IsEmpty;

namespace
{

using MethodTable = CBridgeTest;

TEST_F(MethodTable, HoldsElevenMethodsThatAreNotImplementedAmongFortySeven)
{
    Module();
    Texts notImplemented;
    for (const auto& [name, handler] : webinterface::methodTable)
    {
        if (ToUtf8(handler(nullptr)) == R"({"code":-1,"msg":"not implement"})")
            notImplemented.push_back(ToUtf8(name));
    }

    EXPECT_EQ(webinterface::methodTable.size(), 47U);
    EXPECT_THAT(notImplemented,
                testing::UnorderedElementsAre("getUserInfo", "getCookies", "setContentSize", "setViewVisibility",
                                              "getViewVisibility", "close", "load", "message", "changeVid",
                                              "onPurchaseSuccessed", "onProfileForPemloxDidUpdated"));
    EXPECT_FALSE(webinterface::methodTable.contains(L"gameoper"));
    EXPECT_TRUE(webinterface::flaggedMethodSet.contains(L"gameOper"));
}

// Nothing in the DLL refers to the table, so a linker may drop it.
TEST_F(MethodTable, IsLinkedIntoTheDll)
{
    const std::string image = ContentOf(GetModulePath(Module()));
    for (const auto& [name, handler] : webinterface::methodTable)
    {
        const std::string_view bytes(reinterpret_cast<const char*>(name.Get()), SysStringByteLen(name.Get()));
        EXPECT_NE(image.find(bytes), std::string::npos) << ToUtf8(name);
    }
}

// A method that reads its parameters, with texts in which the member that is read last has a wrong type.
struct Reader
{
    const wchar_t* method;
    std::string answerToGarbage;
    std::vector<std::string> commands;
    std::vector<std::string> wronglyTyped;
};

const Reader kReaders[] = {
    {L"login", kPlainAnswer, {"pemlox://sso/login=1&parent="}, {R"({"minipayurl":"u","parent":[]})"}},
    {L"logout", kPlainAnswer, {"pemlox://sso/logout=1&parent="}, {R"({"parent":{}})"}},
    {L"switchAccount", kPlainAnswer, {"pemlox://sso/changeaccount=1&parent=&silentlogout=0&hidephone=0"}, {}},
    {L"search", kPlainAnswer, {}, {R"({"keyword":"k","qs":[]})"}},
    {L"play",
     kPlainAnswer,
     {},
     {R"({"vid":"v","startTime":"30"})", R"({"vid":"v","startTime":1e30})", R"({"streamid":"1","defn":{}})",
      R"({"sourceUrl":"http://a.example\u0000.b.example"})", R"({"vid":"v","expansion":"a=1\u0000"})"}},
    {L"gameOper",
     kPlainAnswer,
     {},
     {R"({"oper":[]})", R"({"oper":"status","gametype":"3"})", R"({"oper":"open","gameId":{}})",
      R"({"oper":"download","gameId":"g","url":"http://a.example","gamesrc":"1"})",
      R"({"oper":"download","gameId":"g\u0000h","url":"http://a.example"})"}},
    {L"setAdRecommendationSwitch", R"({"code":-2,"msg":"other error"})", {}, {R"({"device":"yes"})"}},
    {L"reportFerrelEvent", "", {}, {R"({"event":5})"}},
    {L"writeClipboard", "", {}, {R"({"text":"a\u0000b"})"}},
};

TEST_F(MethodTable, TakesAWrongTypeAsTextThatDoesNotParse)
{
    Module();
    const std::string tooDeep = R"({"a":)" + std::string(100'000, '[');
    for (const Reader& reader : kReaders)
    {
        Texts params = {"{garbage", "", "[1]", "7", R"("text")", "null", tooDeep, R"({"parent":"\ud800"})"};
        params.insert(params.end(), reader.wronglyTyped.begin(), reader.wronglyTyped.end());
        for (const std::string& text : params)
        {
            SCOPED_TRACE(ToUtf8(reader.method) + " " + text.substr(0, 100));
            EXPECT_EQ(Call(reader.method, text), reader.answerToGarbage);
            EXPECT_EQ(Commands(), reader.commands);
            EXPECT_THAT(host::Recorded().notifications, IsEmpty());
            EXPECT_THAT(host::Calls("VideoReportEventSafety"), IsEmpty());
        }
    }
    EXPECT_EQ(Call(L"gameOper", R"({"oper":"allstatus"})"), R"({"allstatus":null,"code":0})");
}

}  // namespace
