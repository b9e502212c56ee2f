#include "com/Files.h"
#include "Support/GameTest.h"

#include <set>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace
{
using GameList = CGameTest;

std::string ListOf(const std::string& items)
{
    return "<pemlox><list>" + items + "</list></pemlox>";
}

std::string Item(const std::string& keyId, const std::string& attributes = R"(FileDownloadType="3")")
{
    return "<item KeyId=\"" + keyId + "\"><l KeyId=\"" + keyId + "\" " + attributes + "/></item>";
}

TEST_F(GameList, WritesBackEveryAttributeInOrder)
{
    const std::string record =
        R"(<l ds="5000000000" fs="6000000000" add_timestamp="1700000000" delete_flag="1" KeyId="k" FileUrl="u&amp;" )"
        R"(SuffixName="exe" ExportFilePath="C:\k.exe" ShowFileName="星途" ImageUrl="i" FileMd5="m" ExistRegRootKey="a" )"
        R"(ExistRegSubKey="b" ExistRegKeyName="c" OpenRegRootKey="d" OpenRegSubKey="e" OpenRegKeyName="f" )"
        R"(OpenAppendPath="g" GamePackageName="p" FileDownloadType="3" FileDownloadSrc="9" Ext1="x" Ext2="y" Ext3="z"/>)";
    PutFile(ListPath(), ListOf("<item KeyId=\"k\">" + record + "</item>"));

    EXPECT_EQ(Get(L"k", &Task::get_ShowFileName), "星途");
    ASSERT_TRUE(DeleteFileW(ListPath().c_str()));
    EXPECT_EQ(Manager().SaveDownloadList(), S_OK);
    EXPECT_THAT(ContentOf(ListPath()), HasSubstr(record));
}

TEST_F(GameList, KeepsASourceThatAPageGaveAsANegativeNumber)
{
    CGameRecord record({.keyId = L"k"});
    record.uFileDownloadSrc = static_cast<ULONG>(-1);
    Manager().AddTask(&record, nullptr);

    Restart();
    EXPECT_EQ(Get(L"k", &Task::get_FileDownloadSrc), record.uFileDownloadSrc);
}

TEST_F(GameList, DerivesEachStatusAndSkipsWhatIsNoTask)
{
    PutFile(InstallerPath(L"here"));
    const std::string present = R"(FileDownloadType="3" ExportFilePath=")" + ToUtf8(InstallerPath(L"here")) + '"';
    PutFile(ListPath(), ListOf(Item("here", present) + Item("here") + Item("flagged", present + R"( delete_flag="1")") +
                               Item("mobile", R"(FileDownloadType="2" ds="4" fs="4")") + Item("old", "") + Item("") +
                               R"(<item KeyId="bare"/>)"));

    EXPECT_THAT(Listed(), ElementsAre("here", "flagged", "mobile", "old"));
    EXPECT_EQ(State(L"here"), "COMPLETED");
    EXPECT_EQ(State(L"flagged"), "NONE");
    EXPECT_EQ(State(L"mobile"), "PAUSED");
    EXPECT_EQ(Get(L"mobile", &Task::get_FileSize), 0u);
    EXPECT_EQ(Get(L"old", &Task::get_FileDownloadType), 2147483647u);
    EXPECT_THAT(host::Recorded().notifications, IsEmpty());
}

TEST_F(GameList, KeepsADamagedFileAndSurvivesAFailedSave)
{
    PutFile(ListPath(), "<pemlox><list>");
    Add({.keyId = L"a"});
    EXPECT_EQ(ContentOf(ListPath() + L".bad"), "<pemlox><list>");

    const std::string saved = ContentOf(ListPath());
    PutFile(ListPath() + L".tmp\\obstacle");
    Delete(L"a");
    EXPECT_EQ(Manager().SaveDownloadList(), E_FAIL);
    EXPECT_EQ(ContentOf(ListPath()), saved);
}

TEST_F(GameList, FailsAThousandTasksInARowOnAFlatStack)
{
    std::string items;
    for (int i = 0; i < 1000; ++i)
        items += Item(std::to_string(i), "");
    PutFile(ListPath(), ListOf(items));
    host::Set(host::kGameFolder, L"");
    host::SetRecording(false);

    std::set<const void*> depths;
    Events().DuringEach([&](const std::string&) { depths.insert(__builtin_frame_address(0)); });
    Manager().StartAll();
    EXPECT_EQ(State(L"999"), "FAILED 0.1002.0 Create Dir Fail");
    EXPECT_LT(depths.size(), 10u);
}

TEST_F(GameList, IsSavedAtUnloadAndLeavesNothingBehind)
{
    Add({.keyId = L"gone"});
    Add({.keyId = L"a"});
    Delete(L"gone");
    EXPECT_EQ(Export<HRESULT WINAPI()>("DllCanUnloadNow")(), S_FALSE);
    host::ClearRecords();

    Unload();
    EXPECT_THAT(ContentOf(ListPath()), Not(HasSubstr("gone")));
    EXPECT_THAT(host::AdviseBalance(), IsEmpty());
    EXPECT_THAT(host::LiveTimers(), IsEmpty());
    EXPECT_THAT(host::LiveTransfers(), IsEmpty());

    // The pause was told to the pages from the manager's own list, and no second manager was made for that.
    EXPECT_THAT(host::Recorded().notifications.at(0).param, HasSubstr(R"("downloadState":3)"));
    EXPECT_THAT(host::Calls("CheckAdvise"), IsEmpty());
    EXPECT_THAT(Listed(), ElementsAre("a"));
}

TEST_F(GameList, IsSavedAtProcessExit)
{
    const auto deleteAndExit = [this] {
        Add({.keyId = L"gone"});
        Add(MobileGame(L"a"));
        Delete(L"gone");
        ExitProcess(0);
    };
    EXPECT_EXIT(deleteAndExit(), testing::ExitedWithCode(0), "");
    EXPECT_THAT(Listed(), ElementsAre("a"));
}

TEST_F(GameList, WorksWithoutTheHostsEventSources)
{
    host::SetAvailable(L"Rostel.dll", false);
    host::SetAvailable(L"GetCommuInst", false);
    Add({.keyId = L"a"});
    Deliver(L"a", "bytes");
    Restart();
    EXPECT_EQ(State(L"a"), "COMPLETED");
}
}  // namespace
