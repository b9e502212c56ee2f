#include "com/Files.h"
#include "com/Md5.h"
#include "com/Registry.h"
#include "GeneralFile/EmulatorTest.h"

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

namespace
{
constexpr char kRefreshList[] = "Lonvar.exe -from Pemlox -msgwnd W -launchservice";
constexpr char kDownloadApk[] =
    "Trisk.exe -pkg com.sample.game -supplyid 200202009 -msgwnd W -nownd -dontinstallapk -from Pemlox";
constexpr char kProgramMissing[] = "FAILED 1000.5010.0 Program Missing";

class MobileGames : public CEmulatorTest
{
protected:
    // A request is lost when the helper is not scheduled within 100 ms, so it is repeated.
    void RepeatUntilHeard(uint32_t request, const std::function<void()>& send)
    {
        PumpUntil([&] {
            const bool heard = testing::Value(Journal(), Contains("request " + std::to_string(request)));
            if (!heard)
                send();
            return heard;
        });
    }

    void Resume(CStringView keyId, uint32_t request)
    {
        RepeatUntilHeard(request, [&] {
            if (State(keyId) == "DOWNLOADING")
                Pause(keyId);
            if (State(keyId) == "PAUSED")
                Start(keyId);
        });
    }

    // A second game that waits for the first one's installer, which stays at its download.
    CStringW WaitForAnotherGamesInstaller()
    {
        const CStringW second = UniqueKeyId(L"second");
        HoldProgramsAt(2026);
        Add(MobileGame(m_keyId));
        Add(MobileGame(second));
        Deliver(m_keyId, m_program);
        PumpUntilStage(m_keyId, 2026);
        Deliver(second, m_program);
        return second;
    }

    // Until the first game's deletion cancels it, and a wait has passed.
    void CancelTheOtherInstaller()
    {
        RepeatUntilHeard(2228, [&] { FlagDeleted(m_keyId); });
        WaitForPrograms();
        Advance(3500);
    }

    void ExpectNothingWaits()
    {
        EXPECT_THAT(Running(), IsEmpty());
        EXPECT_THAT(host::LiveTimers(), SizeIs(1)) << "Only the manager's own timer should run.";
    }
};

TEST_F(MobileGames, GoFromNoEmulatorToInstalledOpenedAndUninstalled)
{
    Game game = MobileGame(m_keyId);
    game.md5 = FromUtf8(Md5Of(m_program));
    Add(game);
    Deliver(m_keyId, m_program);
    PumpUntilStage(m_keyId, 2428);
    EXPECT_EQ(Get(m_keyId, &Task::get_EndProgress), 15u);
    FinishStep();
    WaitForPrograms();
    EXPECT_EQ(Get(m_keyId, &Task::get_EndProgress), 35u);
    EXPECT_EQ(State(m_keyId), "DOWNLOADING");
    FinishStep();
    WaitForPrograms();
    EXPECT_THAT(Events().Take(), testing::IsSupersetOf(Texts{"Complete " + m_key, "AllComplete"}));
    EXPECT_EQ(Get(m_keyId, &Task::get_FileSize), m_program.size() + 1000 + 1000 + 4000);
    ExpectNothingWaits();

    Install(m_keyId);
    WaitForPrograms();
    EXPECT_THAT(Events().Take(),
                ElementsAre("InstallStart " + m_key, "Installing " + m_key, "InstallComplete " + m_key));
    EXPECT_THAT(host::Recorded().notifications.back().param, EndsWith(R"("installState":2})"));
    EXPECT_TRUE(Open(m_keyId));
    WaitForPrograms();
    Uninstall(m_keyId);

    EXPECT_THAT(Commands(),
                ElementsAre(m_key + ".exe -from PEMLOX -install_erx_rootfs -msgwnd W -supplyid 200202009", kRefreshList,
                            "Trisk.exe -from PEMLOX -component -msgwnd W -noupdate  -aeparam  -engine vdi -aeparamend",
                            kRefreshList, kDownloadApk,
                            "Lonvar.exe -pkg com.sample.game -msgwnd W -displayname Game -apksupplyid 200202009 "
                            "-launchservice -from Pemlox",
                            "Lonvar.exe -launchservice -startpkg com.sample.game -from Pemlox",
                            "Lonvar.exe -uninstall com.sample.game -msgwnd W -launchservice"));
    EXPECT_THAT(Events().Take(), ElementsAre("UninstallComplete " + m_key));
    EXPECT_EQ(State(m_keyId), "COMPLETED");
    ExpectNothingWaits();

    Restart();
    EXPECT_EQ(State(m_keyId), "COMPLETED");
    Uninstall(m_keyId);
    EXPECT_EQ(Commands().back(), "Lonvar.exe -uninstall com.sample.game -msgwnd 0 -launchservice");
}

TEST_F(MobileGames, PauseResumeAndCancelTheirHelperProcesses)
{
    HoldProgramsAt(2026);
    Add(MobileGame(m_keyId));
    Deliver(m_keyId, m_program);
    PumpUntilStage(m_keyId, 2026);
    EXPECT_TRUE(Get(m_keyId, &Task::IsInstallProcRunning));
    RepeatUntilHeard(2226, [&] { Manager().StopAll(); });
    EXPECT_EQ(State(m_keyId), "PAUSED");

    HoldProgramsAt(2126);
    Resume(m_keyId, 2227);
    PumpUntil([&] {
        if (!IsAnyProgramRunning())
            Advance(1000);
        return Get(m_keyId, &Task::get_StageId) == 2126;
    });
    RepeatUntilHeard(2245, [&] { Manager().StopAll(); });
    RepeatUntilHeard(2247, [&] { FlagDeleted(m_keyId); });
    WaitForPrograms();
    EXPECT_EQ(Get(m_keyId, &Task::get_StageId), 2126u);
}

TEST_F(MobileGames, WaitForAnotherGamesEmulatorInstaller)
{
    WaitForAnotherGamesInstaller();
    Advance(2 * 3500);
    EXPECT_THAT(host::LiveTimers(), Contains(3500u));
    EXPECT_THAT(Journal(), SizeIs(1));

    Resume(m_keyId, 2227);
    WaitForPrograms();
    Delete(m_keyId);
    Advance(3500);
    EXPECT_EQ(Commands().back(), kRefreshList);
    EXPECT_THAT(Journal(), testing::Each(testing::Not(StartsWith("second"))));
}

TEST_F(MobileGames, StopWaitingToRunAnInstallerThatIsFetchedAgain)
{
    const CStringW second = WaitForAnotherGamesInstaller();
    Pause(second);
    Start(second);
    CancelTheOtherInstaller();
    EXPECT_EQ(State(second), "DOWNLOADING");
}

TEST_F(MobileGames, StopWaitingForAnotherGamesInstallerWhenPaused)
{
    const CStringW second = WaitForAnotherGamesInstaller();
    Pause(second);
    CancelTheOtherInstaller();
    Advance(15000);
    EXPECT_EQ(State(second), "PAUSED");
    EXPECT_THAT(Commands(), testing::Each(testing::Not(StartsWith(ToUtf8(second)))));
    ExpectNothingWaits();
}

TEST_F(MobileGames, WaitForAnotherGamesEngineInstaller)
{
    PutEmulator();
    PutFile(EmulatorPath(L"ErxGame.xml"), R"(<games><vdi_game_71 name="COM.SAMPLE.GAME"/></games>)");
    HoldProgramsAt(2026);
    Add(MobileGame(L"a"));
    Add(MobileGame(L"b"));
    FinishStep();
    PumpUntilStage(L"a", 2026);
    Advance(3500);
    EXPECT_THAT(host::LiveTimers(), Contains(3500u));

    Resume(L"a", 2227);
    WaitForPrograms();
    Delete(L"a");
    Advance(3500);
    FinishStep();
    EXPECT_THAT(Commands(),
                Contains(HasSubstr("-noupdate -no_install_vdi -vdiver 4.4 -aeparam  -engine vdi")).Times(1));
    EXPECT_EQ(State(L"b"), "COMPLETED");
}

TEST_F(MobileGames, UpgradeAnOutdatedEmulatorOrEngine)
{
    PutEmulator();
    WriteRegistryString(HKEY_LOCAL_MACHINE, EmulatorKey(L"UI"), L"Version", L"2.0.9054");
    HoldProgramsAt(0);
    Add(MobileGame(m_keyId));
    Deliver(m_keyId, m_program);
    EXPECT_THAT(Commands(), ElementsAre(EndsWith("-supplyid 200202009 -update")));

    host::Set({L"PhoneGameDownloadMinver", L"UiMinver"}, L"2.0.9054.0");
    WriteRegistryString(HKEY_LOCAL_MACHINE, EmulatorKey(L"ERX_Rootfs_0"), L"Version", L"2.0.7753.122");
    Send(2428);
    Send(2030);
    EXPECT_EQ(Commands().back(), "Trisk.exe -from PEMLOX -component -msgwnd W -update -no_install_vdi -no_install_vbox "
                                 "-install_erx_rootfs -aeparam  -engine erx -aeparamend");
}

TEST_F(MobileGames, ResumeWhenTheInstallersTransferEndsDuringAPause)
{
    HoldProgramsAt(0);
    Add(MobileGame(m_keyId));
    Pause(m_keyId);
    EXPECT_EQ(State(m_keyId), "PAUSED");
    Deliver(m_keyId, m_program);
    EXPECT_EQ(State(m_keyId), "DOWNLOADING");
    EXPECT_THAT(Commands(), SizeIs(1));
    Events().Take();
    Advance(1000);
    EXPECT_THAT(Events().Take(), Contains(StartsWith("Speed " + m_key)));
}

TEST_F(MobileGames, WaitForASlotWhenTheInstallersTransferEndsDuringAPause)
{
    host::SetNumber({L"Setup", L"MaxTaskNumGame"}, 0);
    HoldProgramsAt(0);
    Add(MobileGame(m_keyId));
    Pause(m_keyId);
    Add({.keyId = L"pc"});
    Deliver(m_keyId, m_program);
    Advance(15000);
    EXPECT_EQ(State(m_keyId), "WAITING");
    EXPECT_THAT(Running(), ElementsAre("pc"));
    EXPECT_THAT(Commands(), IsEmpty());

    // Its turn runs the installer that has arrived, and a pause reaches it.
    Pause(L"pc");
    EXPECT_THAT(Running(), ElementsAre(m_key));
    EXPECT_THAT(Commands(), ElementsAre(HasSubstr("-install_erx_rootfs")));
    EXPECT_THAT(host::LiveTransfers(), IsEmpty());
    Pause(m_keyId);
    Advance(15000);
    EXPECT_EQ(State(m_keyId), "PAUSED");
    ExpectNothingWaits();
}

TEST_F(MobileGames, WaitForTheNetworkWhenTheInstallersTransferEndsOffline)
{
    HoldProgramsAt(0);
    Add(MobileGame(m_keyId));
    host::FireNetworkChanged(false);
    EXPECT_EQ(State(m_keyId), "OFFLINE");
    Deliver(m_keyId, m_program);
    EXPECT_EQ(State(m_keyId), "OFFLINE");
    EXPECT_THAT(Commands(), IsEmpty());
    host::FireNetworkChanged(true);
    EXPECT_EQ(State(m_keyId), "DOWNLOADING");
    EXPECT_THAT(Commands(), SizeIs(1));
    EXPECT_THAT(host::LiveTransfers(), IsEmpty());
}

TEST_F(MobileGames, RunNoInstallerWhosePauseCameDuringItsCheck)
{
    HoldProgramsAt(0);
    Game game = MobileGame(m_keyId);
    game.md5 = FromUtf8(Md5Of(m_program));
    Add(game);
    host::HoldThread(host::Thread::Work);
    Deliver(m_keyId, m_program);
    Pause(m_keyId);
    EXPECT_EQ(WriteWholeFile(InstallerPath(m_keyId), m_program), DWORD{ERROR_SUCCESS}) << "The check holds the file.";
    host::ResumeThread(host::Thread::Work);
    Settle();
    Advance(15000);
    EXPECT_EQ(State(m_keyId), "PAUSED");
    EXPECT_THAT(Commands(), IsEmpty());
    ExpectNothingWaits();

    // Its stage is still the transfer's.
    Start(m_keyId);
    Deliver(m_keyId, m_program);
    EXPECT_THAT(Commands(), ElementsAre(HasSubstr("-install_erx_rootfs")));
}

TEST_F(MobileGames, DoNotRunAnEmulatorInstallerThatFailsItsCheck)
{
    Game game = MobileGame(m_keyId);
    game.md5 = FromUtf8(Md5Of("another file"));
    Add(game);
    Deliver(m_keyId, m_program);
    EXPECT_EQ(State(m_keyId), "FAILED 1000.5007.0 Installer Check Fail");
    EXPECT_THAT(Commands(), IsEmpty());
    EXPECT_FALSE(IsFile(InstallerPath(m_keyId)));
    ExpectNothingWaits();
}

TEST_F(MobileGames, FailAsAStartDoesWhenTheirEmulatorInstallerCannotBeChecked)
{
    HoldProgramsAt(0);
    Game game = MobileGame(m_keyId);
    game.md5 = FromUtf8(Md5Of(m_program));
    Add(game);

    UniqueHandle busy;
    const std::function<void()> hindrances[] = {
        [] { host::RefusePosts(host::Thread::Work); },
        [&] {
            Events().During("Speed " + m_key + " 0", [&] {
                busy = AdoptHandle(
                    CreateFileW(InstallerPath(m_keyId).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
            });
        },
    };
    for (const std::function<void()>& hinder : hindrances)
    {
        hinder();
        Deliver(m_keyId, m_program);
        busy.reset();
        host::RefusePosts(host::Thread::Work, false);
        EXPECT_EQ(State(m_keyId), "FAILED 1000.5008.0 P2P ERROR");
        EXPECT_TRUE(IsFile(InstallerPath(m_keyId)));
        ExpectNothingWaits();
        Start(m_keyId);
    }
    Deliver(m_keyId, m_program);
    EXPECT_EQ(State(m_keyId), "DOWNLOADING");
    EXPECT_THAT(Commands(), SizeIs(1));
}

// Their helpers' steps are timed, and so is the wait for the emulator's installer.
TEST_F(MobileGames, FailAsAStartDoesWhenTheyCannotHaveATimer)
{
    for (const bool emulatorPresent : {false, true})
    {
        if (emulatorPresent)
            PutEmulator();
        for (const wchar_t* refused : {L"GetCommuInst", L"CreateHostTimer", L"StartTimer"})
        {
            SCOPED_TRACE(ToUtf8(refused) + (emulatorPresent ? " with the emulator" : ""));
            host::SetAvailable(refused, false);
            Add(MobileGame(m_keyId));
            EXPECT_EQ(State(m_keyId), "FAILED 1000.5008.0 P2P ERROR");
            EXPECT_THAT(Running(), IsEmpty());
            EXPECT_EQ(TransferOf(m_keyId), 0);
            host::SetAvailable(refused, true);
            Delete(m_keyId);
        }
    }
}

// A pause stops the tick, and the installer's arrival needs it again.
TEST_F(MobileGames, FailAsAStartDoesWhenTheInstallerArrivesDuringAPauseAndNoTimerIsLeft)
{
    Add(MobileGame(m_keyId));
    Pause(m_keyId);
    host::SetAvailable(L"StartTimer", false);
    Deliver(m_keyId, m_program);
    EXPECT_EQ(State(m_keyId), "FAILED 1000.5008.0 P2P ERROR");
    EXPECT_THAT(Running(), IsEmpty());
    EXPECT_THAT(Commands(), IsEmpty());
}

TEST_F(MobileGames, RunOneInstallerWhenTwoAreCheckedTogether)
{
    HoldProgramsAt(2026);
    host::HoldThread(host::Thread::Work);
    for (const CStringW& keyId : {m_keyId, UniqueKeyId(L"second")})
    {
        Game game = MobileGame(keyId);
        game.md5 = FromUtf8(Md5Of(m_program));
        Add(game);
        Deliver(keyId, m_program);
    }
    host::ResumeThread(host::Thread::Work);
    Settle();
    Unload();
    EXPECT_THAT(Commands(), Contains(HasSubstr("-install_erx_rootfs")).Times(1));
}

TEST_F(MobileGames, FailWhenAProgramIsMissing)
{
    Add(MobileGame(m_keyId));
    host::FinishTransfer(TransferOf(m_keyId));
    Settle();
    EXPECT_EQ(State(m_keyId), kProgramMissing);
    ExpectNothingWaits();

    for (const wchar_t* program : {L"Lonvar.exe", L"Trisk.exe"})
    {
        PutEmulator();
        ASSERT_TRUE(DeleteFileW(EmulatorPath(program).c_str()));
        Start(m_keyId);
        FinishStep();
        EXPECT_EQ(State(m_keyId), kProgramMissing) << ToUtf8(program);
        ExpectNothingWaits();
    }

    // The engine's installer is left to its time-out.
    PutFile(EmulatorPath(L"ErxGame.xml"), "<games/>");
    Start(m_keyId);
    FinishStep();
    Advance(15000);
    EXPECT_EQ(State(m_keyId), "DOWNLOAD_CANCEL_UAC 1000.5001.0 ComponentDlAndInstallUac Fail");
}

TEST_F(MobileGames, LaunchNothingForAPackageNameThatCouldBeASwitch)
{
    constexpr char kInvalid[] = "FAILED 1000.5009.0 Package Name Invalid";
    PutEmulator();
    Game game = MobileGame(L"a");
    game.package = L"x -uninstall y";
    Add(game);
    EXPECT_EQ(State(L"a"), kInvalid);
    Install(L"a");
    Uninstall(L"a");
    EXPECT_FALSE(Open(L"a"));
    EXPECT_THAT(Commands(), IsEmpty());

    // Nor when it is changed on the way.
    Add(MobileGame(L"a"));
    Find(L"a")->put_GamePackageName(CComBSTR(game.package).Get());
    FinishStep();
    EXPECT_EQ(State(L"a"), kInvalid);
    EXPECT_THAT(Commands(), ElementsAre(kRefreshList));
    ExpectNothingWaits();
}

TEST_F(MobileGames, AreNotInstalledWhileListedAsDownloading)
{
    PutEmulator();
    Add(MobileGame(L"a"));
    FlagDeleted(L"a");
    const std::string listed = R"(<apks><apkinfo name="com.sample.game"/></apks>)";
    PutFile(EmulatorPath(L"erx-install-apk.xml"), listed);
    PutFile(EmulatorPath(L"downloading-apk.xml"), listed);
    EXPECT_FALSE(Get(L"a", &Task::IsInstallComplete));

    PutFile(EmulatorPath(L"downloading-apk.xml"), "not XML");
    Restart();
    EXPECT_EQ(State(L"a"), "COMPLETED");
    EXPECT_TRUE(Get(L"a", &Task::IsInstallComplete));
    EXPECT_EQ(State(L"a"), "INSTALL_COMPLETE");
}
}  // namespace
