#include "com/Files.h"
#include "com/Md5.h"
#include "com/Registry.h"
#include "host/Programs/Contract.h"
#include "Support/GameTest.h"

#include <fmt/format.h>

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
constexpr char kCheckFailed[] = "FAILED 1000.5007.0 Installer Check Fail";

class PcGame : public CGameTest
{
protected:
    void Download(const CStringW& md5 = {})
    {
        Add({.keyId = m_keyId, .md5 = md5});
        Deliver(m_keyId, m_installer);
        Events().Take();
    }

    Texts Launches()
    {
        Settle();
        WaitForPrograms();
        return Journal();
    }

    // Events and notifications in the order in which they were sent.
    void BeginTranscript()
    {
        Events().DuringEach([this](const std::string& event) {
            CollectNotifications();
            m_transcript.push_back(event);
        });
    }

    Texts TakeTranscript()
    {
        CollectNotifications();
        return std::exchange(m_transcript, {});
    }

    std::string Notice(int downloadState, const char* progress, int installState = 0) const
    {
        return fmt::format(R"(onGameStatusChanged {{"code":0,"downloadProgress":{},"downloadState":{},"enable":1,)"
                           R"("errorCode":"0.0.0","errorMsg":"No Error!","gameId":"{}","installState":{}}})",
                           progress, downloadState, m_key, installState);
    }

    const CStringW m_keyId = UniqueKeyId(L"pc");
    const std::string m_key = ToUtf8(m_keyId);
    const std::string m_installer = ContentOf(BuiltFile(L"SampleInstaller.exe"));
    const CStringW m_md5 = FromUtf8(Md5Of(m_installer));

private:
    void CollectNotifications()
    {
        for (const host::Notification& notification : host::Recorded().notifications)
            m_transcript.push_back(notification.event + ' ' + notification.param);
        host::ClearRecords();
    }

    Texts m_transcript;
};

TEST_F(PcGame, IsDownloadedInstalledOpenedAndReloaded)
{
    BeginTranscript();
    ASSERT_TRUE(Add({.keyId = m_keyId, .md5 = m_md5, .arguments = L"-level 2"}));
    EXPECT_THAT(TakeTranscript(), ElementsAre("StatusChange " + m_key, Notice(1, "0.0"), "Add Game", "Start " + m_key));

    host::ReportProgress(TransferOf(m_keyId), {.downloaded = 50, .total = 200, .speedKBps = 2});
    Settle();
    EXPECT_THAT(TakeTranscript(), ElementsAre("Speed " + m_key + " 2048", Notice(1, "0.25")));

    Deliver(m_keyId, m_installer);
    EXPECT_THAT(TakeTranscript(),
                ElementsAre("Speed " + m_key + " 0", Notice(2, "1.0"), "Stop " + m_key, Notice(2, "1.0"),
                            "Complete " + m_key, Notice(2, "1.0"), "AllComplete", Notice(2, "1.0")));
    EXPECT_FALSE(Get(m_keyId, &Task::IsInstallComplete));
    EXPECT_FALSE(Open(m_keyId));

    // The notification follows the event, by when the installer has ended.
    Events().During("InstallStart " + m_key, [&] { WaitForPrograms(); });
    ASSERT_EQ(Install(m_keyId), S_OK);
    Settle();
    EXPECT_THAT(TakeTranscript(), ElementsAre("InstallStart " + m_key, Notice(2, "1.0", 2)));
    EXPECT_EQ(State(m_keyId), "INSTALLING");
    EXPECT_TRUE(Get(m_keyId, &Task::IsInstallComplete));

    EXPECT_TRUE(Open(m_keyId));
    const std::string folder = ToUtf8(HomePath(L"games\\")) + m_key + "\\bin";
    EXPECT_THAT(Launches(), ElementsAre(m_key + ".exe", "game.exe -level 2", "in " + folder));

    Restart();
    EXPECT_EQ(State(m_keyId), "COMPLETED");
    EXPECT_EQ(Get(m_keyId, &Task::get_FileSize), m_installer.size());

    // Only the installer's file makes a PC game load as completed.
    ASSERT_TRUE(DeleteFileW(InstallerPath(m_keyId).c_str()));
    Restart();
    EXPECT_EQ(State(m_keyId), "PAUSED");
    EXPECT_TRUE(Get(m_keyId, &Task::IsInstallComplete));
}

TEST_F(PcGame, AsksTheProxyForAFreshFileInTheGameFolder)
{
    PutFile(InstallerPath(L"é"), "stale");
    Add({.keyId = L"é", .url = L"http://cdn/a", .md5 = L"AB"});
    Add({.keyId = L"b"});

    const std::vector<host::Transfer> transfers = host::LiveTransfers();
    ASSERT_EQ(transfers.size(), 2u);
    EXPECT_THAT(transfers[0].urls, ElementsAre("http://cdn/a"));
    const std::map<std::string, std::string> expected{
        {"dl_param_play_clip_count", "1"},
        {"task_file_type", "10"},
        {"task_biz_id", "1000"},
        {"dl_param_play_keyid", "é"},
        {"dl_param_play_clip_no", "1"},
        {"dl_param_vinfo_fp2p", "1"},
        {"dl_param_save_path", ToCodePage(InstallerPath(L"é"), CP_THREAD_ACP)},
        {"dl_param_file_md5", "AB"},
    };
    EXPECT_EQ(transfers[0].params, expected);
    EXPECT_FALSE(transfers[1].params.contains("dl_param_file_md5"));
    EXPECT_FALSE(IsFile(InstallerPath(L"é")));
    EXPECT_EQ(host::LiveProxyObjects(), 0);
}

TEST_F(PcGame, RefusesAKeyIdThatIsNotOnePlainFileName)
{
    PutFile(HomePath(L"games\\other.exe"));
    PutFile(HomePath(L"victim.exe"));
    const std::wstring tooLong(252, L'k');
    for (const wchar_t* keyId :
         {L"..\\victim", L"../victim", L"..＼victim", L"other.exe:x", L"a\nb", L"NUL", tooLong.c_str()})
    {
        Add({.keyId = keyId});
        EXPECT_EQ(State(keyId), "FAILED 0.1002.0 Create Dir Fail") << ToUtf8(keyId);
        Delete(keyId, true);
    }
    EXPECT_TRUE(IsFile(HomePath(L"victim.exe")));
    EXPECT_THAT(host::Calls("StartOfflineTask"), IsEmpty());
    EXPECT_THAT(host::LoggedLines("The path is too long"), testing::SizeIs(1));
}

TEST_F(PcGame, RefusesAKeyIdThatNamesAnotherGamesFile)
{
    Add({.keyId = L"game"});
    Deliver(L"game", "bytes");
    for (const wchar_t* keyId : {L"GAME", L"gāme"})
    {
        Add({.keyId = keyId});
        EXPECT_EQ(State(keyId), "FAILED 0.1002.0 Create Dir Fail") << ToUtf8(keyId);
        Delete(keyId, true);
    }
    EXPECT_EQ(ContentOf(InstallerPath(L"game")), "bytes");
}

TEST_F(PcGame, FailsWithoutAUsableDownloadFolder)
{
    PutFile(HomePath(L"file"));
    for (const CStringW& folder :
         {CStringW(), HomePath(L"file\\games\\"), CStringW(L"C:\\" + std::wstring(251, L'g') + L"\\")})
    {
        host::Set(host::kGameFolder, folder);
        Add({.keyId = L"a"});
        EXPECT_EQ(State(L"a"), "FAILED 0.1002.0 Create Dir Fail");
        EXPECT_THAT(Running(), IsEmpty());
    }
}

TEST_F(PcGame, RemovesAnInstallerThatFailsItsCheckWithoutRunningIt)
{
    Download(FromUtf8(Md5Of("another file")));
    Install(m_keyId);
    EXPECT_THAT(Launches(), IsEmpty());
    EXPECT_EQ(State(m_keyId), kCheckFailed);
    EXPECT_THAT(Events().Take(), ElementsAre("Err " + m_key));
    EXPECT_FALSE(IsFile(InstallerPath(m_keyId)));
}

TEST_F(PcGame, IsHeldToAnMd5ThatChangesDuringItsCheck)
{
    Download(m_md5);
    host::HoldThread(host::Thread::Work);
    Install(m_keyId);
    CGameRecord newer({.keyId = m_keyId, .md5 = FromUtf8(Md5Of("a newer file"))});
    Manager().RefreshTaskInfo(&newer);
    host::ResumeThread(host::Thread::Work);
    EXPECT_THAT(Launches(), IsEmpty());
    EXPECT_EQ(State(m_keyId), kCheckFailed);
}

TEST_F(PcGame, HoldsTheInstallerWhileItIsCheckedAndRunsItOnce)
{
    CStringW upperCase = m_md5;
    CharUpperW(upperCase.data());
    Download(upperCase);

    host::HoldThread(host::Thread::Work);
    Install(m_keyId);
    Install(m_keyId);
    Settle();
    EXPECT_EQ(State(m_keyId), "COMPLETED");
    EXPECT_EQ(WriteWholeFile(InstallerPath(m_keyId), "swapped"), DWORD{ERROR_SHARING_VIOLATION});
    EXPECT_FALSE(DeleteFileW(InstallerPath(m_keyId).c_str()));
    EXPECT_THAT(host::LoggedLines("is not ready"), testing::SizeIs(1));

    host::ResumeThread(host::Thread::Work);
    EXPECT_THAT(Launches(), ElementsAre(m_key + ".exe"));
    EXPECT_EQ(State(m_keyId), "INSTALLING");
}

TEST_F(PcGame, DropsAVerdictThatComesAfterARestartOrADeletion)
{
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { Start(m_keyId); }, "DOWNLOADING"},
        {[&] { FlagDeleted(m_keyId, true); }, "COMPLETED"},
        {[&] { Delete(m_keyId, true); }, ""},
        {[&] { Events().During("Delete " + m_key, [&] { Install(m_keyId); }), FlagDeleted(m_keyId, true); },
         "COMPLETED"},
    };
    for (const auto& [interrupt, state] : cases)
    {
        Download(m_md5);
        host::HoldThread(host::Thread::Work);
        Install(m_keyId);
        interrupt();
        EXPECT_FALSE(IsFile(InstallerPath(m_keyId))) << "The check still holds the file.";
        host::ResumeThread(host::Thread::Work);
        EXPECT_THAT(Launches(), IsEmpty());
        EXPECT_EQ(State(m_keyId), state);
    }
}

TEST_F(PcGame, FinishesATransferWhoseEndTheHostRefusesToPost)
{
    Add({.keyId = m_keyId});
    host::RefusePosts(host::Thread::Main);
    Deliver(m_keyId, m_installer);
    EXPECT_EQ(State(m_keyId), "COMPLETED");
}

// The proxy's threads may report once more after the end, and what they report then is stale.
TEST_F(PcGame, TakesNoProgressThatArrivesAfterItsTransferEnded)
{
    Add({.keyId = m_keyId});
    const int transfer = TransferOf(m_keyId);
    host::HoldThread(host::Thread::Main);
    host::DeliverTransfer(transfer, m_installer);
    host::ReportProgress(transfer, {.downloaded = 10, .total = std::ssize(m_installer)});
    host::ResumeThread(host::Thread::Main);
    Settle();

    const auto size = static_cast<uint64_t>(m_installer.size());
    EXPECT_EQ(State(m_keyId), "COMPLETED");
    EXPECT_EQ(Get(m_keyId, &IGeneralFileDownloader::get_DownloadedSize), size);
    Restart();
    EXPECT_EQ(Get(m_keyId, &IGeneralFileDownloader::get_DownloadedSize), size);
}

TEST_F(PcGame, StaysAsItWasWhenTheHostRefusesItsCheck)
{
    Download(m_md5);
    host::RefusePosts(host::Thread::Work);
    Install(m_keyId);
    EXPECT_THAT(Launches(), IsEmpty());
    EXPECT_EQ(State(m_keyId), "COMPLETED");
    EXPECT_THAT(host::LoggedLines("cannot be checked"), testing::SizeIs(1));
    EXPECT_EQ(WriteWholeFile(InstallerPath(m_keyId), m_installer), DWORD{ERROR_SUCCESS});
    host::RefusePosts(host::Thread::Work, false);

    // A verdict that cannot be posted back comes all the same.
    host::RefusePosts(host::Thread::Main);
    Install(m_keyId);
    EXPECT_THAT(Launches(), ElementsAre(m_key + ".exe"));
    EXPECT_EQ(State(m_keyId), "INSTALLING");
}

TEST_F(PcGame, KeepsAnInstallerThatAnotherProgramHoldsDuringItsCheck)
{
    Download(m_md5);
    {
        const UniqueHandle busy = AdoptHandle(
            CreateFileW(InstallerPath(m_keyId).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(busy);
        Install(m_keyId);
        Settle();
    }
    EXPECT_EQ(State(m_keyId), "COMPLETED");
    EXPECT_THAT(Events().Take(), IsEmpty());
    EXPECT_EQ(ContentOf(InstallerPath(m_keyId)), m_installer);
    EXPECT_THAT(host::LoggedLines("another program holds it"), testing::SizeIs(1));

    Install(m_keyId);
    EXPECT_THAT(Launches(), ElementsAre(m_key + ".exe"));
    EXPECT_EQ(State(m_keyId), "INSTALLING");
}

TEST_F(PcGame, StaysInstallingWhenStarted)
{
    Download();
    Install(m_keyId);
    Launches();
    Start(m_keyId);
    EXPECT_EQ(State(m_keyId), "INSTALLING");
    EXPECT_THAT(Running(), IsEmpty());
    EXPECT_TRUE(IsFile(InstallerPath(m_keyId)));
}

TEST_F(PcGame, ReportsNoInstallationThatDidNotStart)
{
    Add({.keyId = m_keyId});
    PutFile(InstallerPath(m_keyId), m_installer);
    Install(m_keyId);
    EXPECT_EQ(State(m_keyId), "DOWNLOADING");
    Pause(m_keyId);
    Install(m_keyId);
    EXPECT_EQ(State(m_keyId), "PAUSED");

    // A file that somebody else has open cannot be started.
    Download();
    {
        const UniqueHandle busy = AdoptHandle(
            CreateFileW(InstallerPath(m_keyId).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        Install(m_keyId);
    }
    EXPECT_EQ(State(m_keyId), "COMPLETED");

    ASSERT_TRUE(DeleteFileW(InstallerPath(m_keyId).c_str()));
    Install(m_keyId);
    EXPECT_EQ(State(m_keyId), kCheckFailed);
    EXPECT_THAT(Events().Take(), ElementsAre("Err " + m_key));
    EXPECT_THAT(Launches(), IsEmpty());
}

TEST_F(PcGame, CountsOnlyATextAsInstalledAndOpensOnlyAnExe)
{
    Add({.keyId = L"a"});
    const CComPtr<Task> task = Find(L"a");
    const CStringW key = CStringW(host::kSampleGamesKey) + L"a";
    task->put_ExistRegRootKey(CComBSTR(L"hklm").Get());

    const DWORD one = 1;
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), host::kSampleGameValue, REG_DWORD, &one, sizeof(one));
    EXPECT_FALSE(Get(L"a", &Task::IsInstallComplete));
    WriteRegistryString(HKEY_LOCAL_MACHINE, key, host::kSampleGameValue, L"");
    EXPECT_FALSE(Get(L"a", &Task::IsInstallComplete));
    WriteRegistryString(HKEY_LOCAL_MACHINE, key, host::kSampleGameValue, L"somewhere");
    EXPECT_TRUE(Get(L"a", &Task::IsInstallComplete));

    WriteRegistryString(HKEY_CURRENT_USER, key, host::kSampleGameValue, HomePath());
    for (const auto& [file, opens] : {std::pair{L"run.com", false}, {L"run.EXE", true}})
    {
        PutFile(HomePath(file), m_installer);
        task->put_OpenAppendPath(CComBSTR(file).Get());
        EXPECT_EQ(Open(L"a"), opens) << ToUtf8(file);
    }
}

TEST_F(PcGame, DeletesItsCacheAndItsFileOnlyWhenAsked)
{
    Download();
    FlagDeleted(m_keyId);
    EXPECT_TRUE(IsFile(InstallerPath(m_keyId)));
    EXPECT_THAT(host::Calls("RemoveCachedResource"), IsEmpty());

    Delete(m_keyId, true);
    EXPECT_THAT(host::Calls(), Contains("RemoveCachedResource(1000, " + m_key + ")"));
    EXPECT_FALSE(IsDirectory(HomePath(L"games")));
}
}  // namespace
