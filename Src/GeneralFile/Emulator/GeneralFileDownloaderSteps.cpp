#include "GeneralFile/GeneralFileDownloader.h"

#include "com/Files.h"
#include "GeneralFile/Emulator/CommandLines.h"
#include "GeneralFile/GeneralFileDownloadManager.h"
#include "GeneralFile/Processes.h"
#include "Log/Log.h"

// A mobile game is fetched by the emulator's own programs, in these steps:
//
//     the emulator's installer -> the game list -> the game's engine -> the game list again -> the package
//
// Each step starts a program and returns; the program's message, or a timer, leads to the next.

namespace
{
// Its parts log under this one name.
constexpr wchar_t kInstallerStep[] = L"CGeneralFileDownloader::OnDownloadPhoneGameDownloaderComplete";
constexpr wchar_t kLaunchLine[] = L"[%s] strParam=%s, bRet=%ld";
}  // namespace

// False when the emulator has to be installed first.
bool CGeneralFileDownloader::StartMobileGame()
{
    if (!MayLaunchHelper())
        return true;
    if (!StartTheTick())
        return true;
    m_bIsNeedTackleDownloadMsg = true;
    CreateMessageWindow();

    if (const HelperStream* stream = FindHelperStream(m_ulStageId))
    {
        SendRequest(*stream, stream->resume);
        return true;
    }
    if (!IsErxRootfsInstalled())
        return false;

    LOG_INFO_AS(L"CGeneralFileDownloader::Start", L"[%s] InstallEmulatorComplete");
    m_needs = {.m_bIsNeedInstallEmulator = false};
    AbandonTransfer();  // One of the installer may have run on through a pause.
    const Attempt attempt = m_attempts.Current();
    OnInstallEmulatorComplete();
    if (attempt.IsCurrent())
        m_pManager->FireFor(*this, kOnGeneralFileDownloadStart);
    return true;
}

// The helpers' steps are timed, so a game that cannot have its tick is a start that cannot go on.
bool CGeneralFileDownloader::StartTheTick()
{
    if (StartTimer(&TimerIds::m_lTickTimer))
        return true;
    LOG_INFO(L"[%s] No timer for the helpers' steps");
    FailDownload(kTransferNotCreated);
    return false;
}

bool CGeneralFileDownloader::IsErxRootfsInstalled()
{
    return !IsNeedUpgradeEmulator() && IsEmulatorPresent();
}

bool CGeneralFileDownloader::IsNeedUpgradeEmulator()
{
    const bool market = IsOutdated(kLonvarKey, m_settings.Read(&EmulatorSettings::m_strLonvarMinver));
    const bool ui = IsOutdated(kUiKey, m_settings.Read(&EmulatorSettings::m_strUiMinver));
    LOG_INFO(L"[%s] Enter bRet1=%ld, bRet2=%ld", market, ui);
    return market || ui;
}

void CGeneralFileDownloader::OnDownloadPhoneGameDownloaderComplete()
{
    LOG_INFO(L"[%s] enter");
    if (!IsEmulatorInstallerDue())
        return;

    LOG_INFO(L"[%s] strDownloaderPath=%s", m_spFileInfo->ExportFilePath);
    if (!IsFile(m_spFileInfo->ExportFilePath))
    {
        m_ulStageId = kNoStage;  // The next start fetches the file again.
        FailDownload(kProgramMissing);
    }
    else
        CheckInstallerThen(&CGeneralFileDownloader::LaunchEmulatorInstaller);
}

// Where it is not, this takes the step that is due instead.
bool CGeneralFileDownloader::IsEmulatorInstallerDue()
{
    if (!MayLaunchHelper())
        return false;
    if (IsErxRootfsInstalled())
    {
        m_needs.m_bIsNeedInstallEmulator = false;
        LOG_INFO_AS(kInstallerStep, L"[%s] InstallEmulatorComplete");
        OnInstallEmulatorComplete();
        return false;
    }

    LOG_INFO_AS(kInstallerStep, L"[%s] Judge, strCurDownloaderName=%s", m_pManager->Guards().m_strCurDownloaderName);
    if (!IsEmulatorInstallerRunning())
        return true;
    StartTimer(&TimerIds::m_lDownloaderWaitTimer);
    LOG_INFO_AS(kInstallerStep, L"[%s] PhoneDownloaderRunning");
    return false;
}

bool CGeneralFileDownloader::IsEmulatorInstallerRunning() const
{
    return IsProcessRunning(m_pManager->Guards().m_strCurDownloaderName);
}

void CGeneralFileDownloader::LaunchEmulatorInstaller()
{
    // Another task may have got ahead while the file was being checked.
    if (m_spInstallerCheck && !IsEmulatorInstallerDue())
        return;

    const CComPtr manager(m_pManager);
    const CStringW parameters = BuildInstallerCommand(
        m_window.Handle(), m_settings.Read(&EmulatorSettings::m_strSupplyId), IsNeedUpgradeEmulator());
    StartTimer(&TimerIds::m_lComponentDlAndInstallUacCheckTimer);
    const bool launched = LaunchProgram(m_spFileInfo->ExportFilePath, parameters).has_value();
    LOG_INFO_AS(kInstallerStep, kLaunchLine, parameters, launched);
    if (!launched)
        return;
    manager->Guards().m_strCurDownloaderName = m_spFileInfo->ProgramName();
    LOG_INFO_AS(kInstallerStep, L"[%s] Set Downloader Running Flag, strProcName=%s", m_spFileInfo->ProgramName());
}

void CGeneralFileDownloader::OnInstallEmulatorComplete()
{
    LOG_INFO(L"[%s] Enter");
    if (!MayLaunchHelper())
        return;

    if (!m_bErxXmlUpdated)
    {
        StartTimer(&TimerIds::m_lErxXmlWaitTimer);
        UpdateErxXml();
        return;
    }

    m_bErxXmlUpdated = false;  // After an engine's installer, the list is refreshed again.
    if (CheckAndInstallOtherEngine())
    {
        m_needs.m_bIsNeedInstallOtherEngine = true;
        LOG_INFO(L"[%s] Wait for Install Other Engine");
    }
    else
    {
        LOG_INFO(L"[%s] m_ulDownloadStatus=%d", m_ulDownloadStatus);
        const CStringW& supplyId = m_settings.Read(&EmulatorSettings::m_strSupplyId);
        LaunchHelper(kTriskProgram, BuildApkDownloadCommand(m_spFileInfo->GamePackageName, supplyId, m_window.Handle()),
                     &TimerIds::m_lApkDlUacCheckTimer, L"CGeneralFileDownloader::OnInstallEmulatorComplete");
    }
}

void CGeneralFileDownloader::UpdateErxXml()
{
    LaunchHelper(kLonvarProgram, BuildGameListCommand(m_window.Handle()), &TimerIds::m_lErxXmlUacCheckTimer,
                 L"CGeneralFileDownloader::UpdateErxXml");
}

// True when an installer of the game's engine was started or is being waited for.
bool CGeneralFileDownloader::CheckAndInstallOtherEngine()
{
    const EngineType type = GetGameEngineType(m_spFileInfo->GamePackageName);
    LOG_INFO(L"[%s] typeEngine=%ld", type);
    const Engine* engine = FindEngine(type);
    if (!engine)
        return false;
    const bool upgrade = IsOutdated(engine->key, m_settings.Read(engine->minimumVersion));
    if (!upgrade && engine->isPresent())
        return false;

    const CComPtr manager(m_pManager);
    DWORD& guard = manager->Guards().*engine->guard;
    LOG_INFO(engine->checkLine, guard);
    if (IsEngineInstallerRunning(*engine))
    {
        StartTimer(engine->waitTimer);
        LOG_INFO(engine->runningLine);
        return true;
    }

    // A missing program is left to the time-out here.
    StartTimer(&TimerIds::m_lComponentDlAndInstallUacCheckTimer);
    guard = LaunchProgram(GetLonvarInstallPath(kTriskProgram), BuildEngineCommand(*engine, m_window.Handle(), upgrade))
                .value_or(0);
    LOG_INFO(upgrade ? engine->upgradeLine : engine->installLine, guard);
    return true;
}

bool CGeneralFileDownloader::IsEngineInstallerRunning(const Engine& engine) const
{
    return IsProcessRunning(m_pManager->Guards().*engine.guard);
}

// A task that is paused, waits for a slot or has failed starts nothing. Only a helper that was given up on for its
// silence may still speak, and the steps after it are taken.
//
// The package name can be changed at any time, so every step asks. A bad one fails the download.
bool CGeneralFileDownloader::MayLaunchHelper()
{
    const bool going = m_ulDownloadStatus == GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOADING ||
                       m_ulDownloadStatus == GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOAD_CANCEL_UAC;
    if (IsDeleted() || !going)
        return false;
    if (IsValidPackageName(m_spFileInfo->GamePackageName))
        return true;
    FailDownload(kPackageNameInvalid);
    return false;
}

// `uacCheck` reports a program that never speaks, as when the user refuses its elevation.
void CGeneralFileDownloader::LaunchHelper(const wchar_t* program, const CStringW& parameters, TimerName uacCheck,
                                          const wchar_t* function)
{
    const CStringW path = GetLonvarInstallPath(program);
    if (!IsFile(path))
    {
        FailDownload(kProgramMissing);
        return;
    }
    StartTimer(uacCheck);
    const bool launched = LaunchProgram(path, parameters).has_value();
    LOG_INFO_AS(function, kLaunchLine, parameters, launched);
}

// For a failure that no late message can undo: nothing is waited for any more.
void CGeneralFileDownloader::FailDownload(const DownloadError& error)
{
    AbandonTransfer();
    KillAllTimers();
    OnDownloadErr(error);
}
