#include "com/Registry.h"
#include "GeneralFile/EmulatorTest.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace
{
// The programs start but keep silent, and the test speaks in their place.
class HelperMessages : public CEmulatorTest
{
protected:
    HelperMessages() { HoldProgramsAt(0); }

    void StartWithEmulator()
    {
        PutEmulator();
        Add(MobileGame(m_keyId));
        WaitForPrograms();
        Events().Take();
    }

    void ExpectTimeout(UINT milliseconds, const std::string& state)
    {
        const std::string before = State(m_keyId);
        Advance(milliseconds - 1);
        EXPECT_EQ(State(m_keyId), before);
        Advance(1);
        EXPECT_EQ(State(m_keyId), state);
        EXPECT_THAT(Running(), IsEmpty());
    }

    std::string NoticeAtNextTick()
    {
        Advance(1000);
        return host::Recorded().notifications.back().param;
    }
};

TEST_F(HelperMessages, ThatNeverComeEndInEachTimeout)
{
    Add(MobileGame(m_keyId));
    Deliver(m_keyId, m_program);
    ExpectTimeout(15000, "DOWNLOAD_CANCEL_UAC 1000.5001.0 ComponentDlAndInstallUac Fail");
    Send(2025);
    EXPECT_EQ(State(m_keyId), "DOWNLOADING");

    PutEmulator();
    Send(2030);
    ExpectTimeout(15000, "DOWNLOAD_CANCEL_UAC 1000.5006.0 ApkXmlUac Fail");
    Send(2428);
    Advance(1000);
    ExpectTimeout(15000, "DOWNLOAD_CANCEL_UAC 1000.5002.0 ApkDlUac Fail");
    Send(2125);
    EXPECT_EQ(State(m_keyId), "DOWNLOADING");

    Send(2128);
    EXPECT_EQ(State(m_keyId), "INSTALLING");
    ExpectTimeout(180000, "COMPLETED");
}

// A helper that was given up on for its silence brings the task back through the running set.
TEST_F(HelperMessages, ThatComeLateTakeASlotOrWaitForOne)
{
    const std::pair<std::function<void()>, uint32_t> silences[] = {
        {[&] { Add(MobileGame(m_keyId)), Deliver(m_keyId, m_program); }, 2025},
        {[&] { StartWithEmulator(), Send(2428), Advance(1000); }, 2125},
    };
    host::SetNumber({L"Setup", L"MaxTaskNumGame"}, 0);
    for (const auto& [fallSilent, late] : silences)
    {
        SCOPED_TRACE(late);
        WaitForPrograms();
        fallSilent();
        Advance(15000);
        Send(late);
        EXPECT_THAT(Running(), ElementsAre(m_key));
        Pause(m_keyId);
        EXPECT_EQ(State(m_keyId), "PAUSED");
        Delete(m_keyId);

        // Again, while a PC game holds the only slot: the task waits, and launches nothing until its turn.
        WaitForPrograms();
        fallSilent();
        Advance(15000);
        Add({.keyId = L"pc"});
        Send(late);
        WaitForPrograms();
        PutEmulator();
        Send(2030);
        Advance(15000);
        EXPECT_EQ(State(m_keyId), "WAITING");
        const size_t launched = Commands().size();
        Delete(L"pc");
        EXPECT_THAT(Running(), ElementsAre(m_key));
        EXPECT_THAT(Commands(), SizeIs(launched + 1));
        EXPECT_THAT(Commands().back(), HasSubstr("-launchservice"));
        Delete(m_keyId);
    }
}

TEST_F(HelperMessages, ReportACancelledInstallerWhichARestartRunsAgain)
{
    Add(MobileGame(m_keyId));
    Deliver(m_keyId, m_program);
    WaitForPrograms();
    Send(2032);
    EXPECT_EQ(State(m_keyId), "CANCEL_EMUALATOR_UPDATE 1000.5003.0 Update Install Emulator Cancel Fail");
    Start(m_keyId);
    EXPECT_THAT(Commands(), SizeIs(2));
    EXPECT_THAT(host::LiveTransfers(), IsEmpty());

    // Once the file is gone, it has to be fetched again.
    Send(2032);
    ASSERT_TRUE(DeleteFileW(InstallerPath(m_keyId).c_str()));
    Start(m_keyId);
    Start(m_keyId);
    EXPECT_THAT(host::LiveTransfers(), SizeIs(1));
}

TEST_F(HelperMessages, MoveTheProgressThatPagesSee)
{
    StartWithEmulator();
    Send(2029);
    EXPECT_EQ(Get(m_keyId, &Task::get_DownloadStatusStr), "加载中...");
    EXPECT_THAT(NoticeAtNextTick(), HasSubstr(R"("enable":0)"));

    Send(2330, 4000);
    Send(2126, 250, 77);
    EXPECT_THAT(NoticeAtNextTick(), HasSubstr(R"("downloadProgress":0.25,"downloadState":1,"enable":1)"));
    EXPECT_TRUE(Events().Saw("Speed " + m_key + " 77"));

    RegDeleteTreeW(HKEY_LOCAL_MACHINE, EmulatorKey(L"UI").c_str());
    Advance(1000);
    EXPECT_EQ(State(m_keyId), "UNIST_EMULATOR_WHEN_APK_DL 1000.5004.0 UnistEmulatorWhenApkDL");
}

TEST_F(HelperMessages, CompleteAPackageThatNeededNoDownloadButNotDuringAnInstall)
{
    StartWithEmulator();
    Send(2428);
    Advance(1000);
    Send(2127, 0, 900);
    Advance(15000);
    EXPECT_EQ(State(m_keyId), "COMPLETED");

    Install(m_keyId);
    Send(2127, 0, 5);
    EXPECT_EQ(Get(m_keyId, &Task::get_DownloadedSize), 900u);
}

TEST_F(HelperMessages, DecideWhichRequestsTheSenderGets)
{
    StartWithEmulator();
    Send(2426);
    Send(2026);
    Pause(m_keyId);
    Start(m_keyId);
    FlagDeleted(m_keyId);
    EXPECT_THAT(TakeRequests(), ElementsAre("2427 2427 com.sample.game", "2225 2226 component", "2225 2227 component",
                                            "2225 2228 component"));

    Send(2025);
    StartWithEmulator();
    Send(2126);
    Pause(m_keyId);
    Start(m_keyId);
    Unload();
    EXPECT_THAT(TakeRequests(), ElementsAre("2244 2245 com.sample.game", "2244 2246 com.sample.game",
                                            "2244 2245 com.sample.game", "2244 2247 com.sample.game"));
}

TEST_F(HelperMessages, MayBeOfAnySize)
{
    StartWithEmulator();
    std::vector<uint32_t> words(4000, 2028);
    SendPayload(words.data(), 16000);
    EXPECT_EQ(Get(m_keyId, &Task::get_StageId), 2028u);
    SendPayload(words.data(), 1);
    EXPECT_EQ(Get(m_keyId, &Task::get_StageId), 2028u % 256);
    SendPayload(nullptr, 532);
    EXPECT_EQ(Get(m_keyId, &Task::get_StageId), 0u);

    Find(m_keyId)->put_GamePackageName(CComBSTR(std::wstring(5000, L'p')).Get());
    Send(2426);
    EXPECT_THAT(TakeRequests(), ElementsAre("2427 2427 " + std::string(259, 'p')));
}

TEST_F(HelperMessages, StartNothingForAFlaggedTaskUntilTheHostAsks)
{
    StartWithEmulator();
    FlagDeleted(m_keyId);
    for (const uint32_t id : {2025, 2030, 2428, 2030, 2032, 2125, 2127, 2128})
        Send(id);
    EXPECT_THAT(host::LiveTimers(), SizeIs(1));
    Advance(20000);
    EXPECT_THAT(Commands(), SizeIs(1));
    EXPECT_FALSE(Events().Saw("Complete " + m_key) || Events().Saw("Err " + m_key));

    Install(m_keyId);
    Send(2128);
    EXPECT_THAT(Commands(), SizeIs(2));
    ExpectTimeout(180000, "COMPLETED");
}

TEST_F(HelperMessages, StartNothingWhilePausedAndGoOnFromTheirStage)
{
    constexpr char kRefreshList[] = "Lonvar.exe -from Pemlox -msgwnd W -launchservice";
    PutEmulator();
    PutFile(EmulatorPath(L"ErxGame.xml"), R"(<games><vdi_game_71 name="com.sample.game"/></games>)");
    Add(MobileGame(m_keyId));
    Send(2428);
    FinishStep();
    Pause(m_keyId);
    Send(2030);
    Advance(15000);
    EXPECT_EQ(State(m_keyId), "PAUSED");
    EXPECT_THAT(Commands(), ElementsAre(kRefreshList, HasSubstr("-vdiver")));
    EXPECT_THAT(host::LiveTimers(), SizeIs(1));

    Start(m_keyId);
    EXPECT_EQ(Commands().back(), kRefreshList);
}

TEST_F(HelperMessages, FailNoTaskThatWentBackToWaiting)
{
    PutEmulator();
    Add({.keyId = L"pc"});
    Add(MobileGame(m_keyId));
    host::SetNumber({L"Setup", L"MaxTaskNumGame"}, 0);
    host::FireSettingChanged(L"MaxTaskNumGame");
    Advance(15000);
    EXPECT_EQ(State(m_keyId), "WAITING");
    EXPECT_THAT(host::LiveTimers(), SizeIs(1));
}

TEST_F(HelperMessages, LeaveAnInstallationAsItIsWhenTheTaskIsStarted)
{
    StartWithEmulator();
    Send(2428);
    Advance(1000);
    Send(2127, 0, 900);
    Install(m_keyId);
    Send(2128);
    const size_t launched = Commands().size();
    Start(m_keyId);
    EXPECT_EQ(State(m_keyId), "INSTALLING");
    ExpectTimeout(180000, "COMPLETED");
    EXPECT_THAT(Commands(), SizeIs(launched));
}

TEST_F(HelperMessages, KeepTheInstallTimeOutOfATaskFlaggedDuringItsInstallation)
{
    StartWithEmulator();
    Send(2127, 0, 900);
    Install(m_keyId);
    Send(2128);
    FlagDeleted(m_keyId);
    ExpectTimeout(180000, "COMPLETED");
}

TEST_F(HelperMessages, LetASinkDeleteTheTaskThatHandlesThem)
{
    const std::pair<uint32_t, const char*> cases[] = {
        {2032, "Err "}, {2127, "Complete "}, {2128, "InstallStart "}, {2130, "InstallComplete "}};
    PutEmulator();
    for (const auto& [id, event] : cases)
    {
        Add(MobileGame(m_keyId));
        Events().During(event + m_key, [&] { Delete(m_keyId); });
        Send(id);
        EXPECT_THAT(Listed(), IsEmpty()) << id;
        EXPECT_THAT(TaskWindows(), IsEmpty());
        EXPECT_THAT(host::LiveTimers(), SizeIs(1));
    }
}

TEST_F(HelperMessages, MayArriveWhileARequestIsBeingSent)
{
    StartWithEmulator();
    Send(2126);
    DuringNextRequest([&] { Send(2127); });
    Pause(m_keyId);
    EXPECT_EQ(State(m_keyId), "COMPLETED");

    // The task is on its way out, and held beyond that.
    StartWithEmulator();
    const CComPtr<Task> held = Find(m_keyId);
    Send(2126);
    DuringNextRequest([&] { Send(2030), Send(2128); });
    Delete(m_keyId);
    EXPECT_THAT(Events().Take(), ElementsAre("Stop " + m_key, "Delete " + m_key));
    EXPECT_THAT(Commands(), SizeIs(2));
    EXPECT_THAT(TaskWindows(), IsEmpty());
    EXPECT_EQ(held->put_KeyId(nullptr), S_OK);
}

TEST_F(HelperMessages, ReachAReloadedModuleAndNeverAnUnloadedOne)
{
    Add(MobileGame(m_keyId));
    const HWND window = TaskWindows().at(0);
    wchar_t className[MAX_PATH] = {};
    GetClassNameW(window, className, MAX_PATH);
    static_cast<void>(Find(m_keyId).Detach());  // A host that never lets go of the task.

    Unload();
    WNDCLASSW description{};
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(GetClassInfoW(GetModuleHandleW(nullptr), className, &description));
    EXPECT_THAT(host::AdviseBalance(), IsEmpty());

    Start(m_keyId);
    Send(2028);
    EXPECT_EQ(Get(m_keyId, &Task::get_StageId), 2028u);
}
}  // namespace
