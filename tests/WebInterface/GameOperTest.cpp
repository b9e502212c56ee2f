#include "WebInterface/BridgeTest.h"

#include "com/Files.h"
#include "Support/GameTest.h"

#include <fmt/format.h>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace
{

constexpr char kUnknownGame[] = R"({"code":0,"downloadProgress":0.0,"downloadState":0,"enable":1,"errorCode":"",)"
                                R"("errorMsg":"","gameName":"","gamePic":"","installState":0})";

class GameOper : public CBridgeCalls<CGameTest>
{
protected:
    GameOper() { Module(); }

    // The members are those beside "oper" and "gameId", each with a comma in front.
    static std::string Oper(const std::string& name, const std::string& key = "g", const std::string& members = "")
    {
        std::string answer = Call(L"gameOper", R"({"oper":")" + name + R"(","gameId":")" + key + '"' + members + "}");
        Settle();
        return answer;
    }

    static void Download(const std::string& key = "g", const std::string& members = "")
    {
        EXPECT_EQ(Oper("Download", key, R"(,"url":"http://games.example/setup")" + members), kPlainAnswer);
    }
};

TEST_F(GameOper, PutsEachMemberIntoItsFieldOfTheTask)
{
    const std::pair<std::string, HRESULT (STDMETHODCALLTYPE Task::*)(BSTR*)> fields[] = {
        {"url", &Task::get_FileUrl},
        {"gameName", &Task::get_ShowFileName},
        {"gamePic", &Task::get_imageUrl},
        {"md5", &Task::get_FileMd5},
        {"ExistRootkey", &Task::get_ExistRegRootKey},
        {"ExistSubKey", &Task::get_ExistRegSubKey},
        {"ExistKeyName", &Task::get_ExistRegKeyName},
        {"OpenRootkey", &Task::get_OpenRegRootKey},
        {"OpenSubKey", &Task::get_OpenRegSubKey},
        {"OpenKeyName", &Task::get_OpenRegKeyName},
        {"OpenAppendPath", &Task::get_OpenAppendPath},
        {"gamePackageName", &Task::get_GamePackageName},
        {"Ext1", &Task::get_Ext1},
        {"Ext2", &Task::get_Ext2},
        {"Ext3", &Task::get_Ext3},
    };
    std::string members = R"(,"gamesrc":7)";
    for (const auto& [name, getter] : fields)
        members += fmt::format(R"(,"{0}":"{0}")", name);

    Oper("download", "g", members);

    EXPECT_THAT(host::LoggedLines("-->"),
                ElementsAre(HasSubstr(
                    "webinterface::gameOper-->uGameType=3, uGameSrc=7, strGameId=g, strMd5=md5, strGamePicUrl=gamePic, "
                    "strGameName=gameName, strGameDownloadUrl=url, strExistRootKey=ExistRootkey, "
                    "strExistSubKey=ExistSubKey, strExistKeyName=ExistKeyName, strOpenRootKey=OpenRootkey, "
                    "strOpenSubKey=OpenSubKey, strOpenKeyName=OpenKeyName, strOpenAppendPath=OpenAppendPath, "
                    "strGamePackageName=gamePackageName, strExt1=Ext1")));
    for (const auto& [name, getter] : fields)
        EXPECT_EQ(Get(L"g", getter), name);
    EXPECT_EQ(Get(L"g", &Task::get_SuffixName), "exe");
    EXPECT_EQ(Get(L"g", &Task::get_FileDownloadType), 3U);
    EXPECT_EQ(Get(L"g", &Task::get_FileDownloadSrc), 7U);
}

TEST_F(GameOper, OpensTheHostsListOnlyForAGameThatIsNotInIt)
{
    const std::string name = R"(,"gameName":"山 海&logout=1")";
    const Texts opened = {"pemlox://GameDownloadList/gamename=山 海%26logout%3D1"};

    Download("g", name);
    EXPECT_EQ(Commands(), opened);
    Download("g", name);
    EXPECT_THAT(Commands(), IsEmpty());

    Oper("cancel");
    Download("g", name);
    EXPECT_EQ(Commands(), opened);
}

TEST_F(GameOper, PausesAndResumesAGameAndReportsItsStatus)
{
    EXPECT_EQ(Oper("status"), kUnknownGame);

    Download("g", R"(,"gameName":"山海","gamePic":"pic")");
    host::ReportProgress(TransferOf(L"g"), {.downloaded = 25, .total = 100});
    Settle();
    const std::string status = R"({"code":0,"downloadProgress":0.25,"downloadState":1,"enable":1,"errorCode":"0.0.0",)"
                               R"("errorMsg":"No Error!","gameName":"\u5c71\u6d77","gamePic":"pic","installState":0})";
    EXPECT_EQ(Oper("status"), status);
    EXPECT_THAT(host::LoggedLines(), Contains(HasSubstr("[callers][webinterface::gameOper]params=" + status)));

    Oper("pause");
    EXPECT_THAT(host::LiveTransfers(), IsEmpty());
    EXPECT_THAT(Oper("status"), HasSubstr(R"("downloadState":3)"));

    Oper("unknown");
    EXPECT_THAT(host::LiveTransfers(), IsEmpty());
    Oper("resume");
    EXPECT_NE(TransferOf(L"g"), 0);
}

TEST_F(GameOper, ListsEveryGameInOrderEvenOneThatWasCancelled)
{
    Download("z");
    Download("a");
    Oper("cancel", "z");

    EXPECT_EQ(Oper("allstatus"),
              R"({"allstatus":[{"code":0,"downloadProgress":0.0,"downloadState":0,"enable":1,"errorCode":"0.0.0",)"
              R"("errorMsg":"No Error!","gameId":"z","gameName":"","gamePic":"","installState":0},)"
              R"({"code":0,"downloadProgress":0.0,"downloadState":1,"enable":1,"errorCode":"0.0.0",)"
              R"("errorMsg":"No Error!","gameId":"a","gameName":"","gamePic":"","installState":0}],"code":0})");
}

TEST_F(GameOper, DeletesTheFileOfACancelledGameOnlyWhenAsked)
{
    Download();
    Deliver(L"g", "installer");
    const CStringW file = InstallerPath(L"g");

    Oper("cancel", "g", R"(,"removeTask":"1")");
    EXPECT_THAT(Oper("status"), HasSubstr(R"("downloadState":2)"));

    Oper("cancel");
    EXPECT_THAT(Oper("status"), HasSubstr(R"("downloadState":0)"));
    EXPECT_TRUE(IsFile(file));

    Oper("cancel", "g", R"(,"removeTask":1)");
    EXPECT_FALSE(IsFile(file));
}

TEST_F(GameOper, RestartsARefreshedGameOnlyAfterItsLinkFailed)
{
    const std::string newLink = R"(,"url":"http://games.example/new","gamesrc":[])";
    Download();
    host::FailTransfer(TransferOf(L"g"), 1, 19904);
    Settle();
    Oper("refresh", "g", newLink);
    EXPECT_THAT(host::LoggedLines(), Contains(HasSubstr("[webinterface::gameOper] strErrorCode=1.19904.0")));
    EXPECT_THAT(Oper("status"), HasSubstr(R"("errorCode":"1.19904.0","errorMsg":"P2P ERROR")"));
    EXPECT_THAT(host::LiveTransfers(), IsEmpty());

    Download();
    host::FailTransfer(TransferOf(L"g"), 1, -19904);
    Settle();
    Oper("refresh", "g", newLink);
    EXPECT_THAT(host::LiveTransfers(),
                ElementsAre(testing::Field(&host::Transfer::urls, ElementsAre("http://games.example/new"))));
}

TEST_F(GameOper, InstallsAndOpensAGame)
{
    const CStringW keyId = UniqueKeyId(L"g");
    const std::string key = ToUtf8(keyId);
    Download(key, fmt::format(R"(,"ExistRootkey":"HKCU","ExistSubKey":"{0}{1}","ExistKeyName":"InstallPath",)"
                              R"("OpenRootkey":"HKCU","OpenSubKey":"{0}{1}","OpenKeyName":"InstallPath",)"
                              R"("OpenAppendPath":"bin\\game.exe")",
                              R"(Software\\PemloxSamples\\)", key));
    Deliver(keyId, ContentOf(BuiltFile(L"SampleInstaller.exe")));
    EXPECT_EQ(Oper("open", key), R"({"code":0,"fail":true})");

    EXPECT_EQ(Oper("install", key), kPlainAnswer);
    WaitForPrograms();
    EXPECT_THAT(Oper("status", key), HasSubstr(R"("installState":2)"));
    EXPECT_EQ(Oper("open", key), R"({"code":0,"fail":false})");
    WaitForPrograms();
}

TEST_F(GameOper, SkipsEveryOperationWithoutTheManager)
{
    host::SetAvailable(L"PemloxDownload.dll", false);

    for (const char* name : {"download", "resume", "pause", "cancel", "install", "refresh"})
        EXPECT_EQ(Oper(name), kPlainAnswer) << name;
    EXPECT_EQ(Oper("open"), R"({"code":0,"fail":true})");
    EXPECT_EQ(Oper("status"), kUnknownGame);
    EXPECT_EQ(Oper("allstatus"), R"({"allstatus":null,"code":0})");
}

}  // namespace
