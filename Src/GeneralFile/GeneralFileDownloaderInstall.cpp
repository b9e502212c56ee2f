#include "GeneralFile/GeneralFileDownloader.h"

#include "com/Files.h"
#include "GeneralFile/PcGameProbes.h"
#include "GeneralFile/Processes.h"
#include "HostServices/MainThreadQueue.h"
#include "HostServices/ThreadDispatcher.h"
#include "Log/Log.h"

#include <filesystem>

namespace
{
bool IsUnfinished(GENERAL_FILE_DOWNLOAD_STATUS status)
{
    return status == GENERAL_FILE_DOWNLOAD_STATUS_WAITING || status == GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOADING ||
           status == GENERAL_FILE_DOWNLOAD_STATUS_PAUSED || status == GENERAL_FILE_DOWNLOAD_STATUS_OFFLINE;
}
}  // namespace

void CGeneralFileDownloader::Install()
{
    LOG_INFO(L"[%s] name=%s Install", m_spFileInfo->ShowFileName);
    if (IsPcGame())
        InstallPcGame();
    else if (IsMobileGame())
    {
        m_bIsNeedTackleDownloadMsg = false;
        CreateMessageWindow();
        CreateEmulatorProcess();
    }
}

bool CGeneralFileDownloader::OpenInstalledFile()
{
    const CStringW path = GetOpenPath(*m_spFileInfo);
    if (path.empty())
        return false;
    const CStringW folder = std::filesystem::path(path.c_str()).parent_path().wstring();
    return LaunchProgram(path, m_spFileInfo->Ext1, folder).has_value();
}

void CGeneralFileDownloader::InstallPcGame()
{
    if (IsUnfinished(m_ulDownloadStatus) || m_spInstallerCheck)
        LOG_INFO(L"[%s] name=%s is not ready, status=%d", m_spFileInfo->ShowFileName, m_ulDownloadStatus);
    else if (!IsFile(m_spFileInfo->ExportFilePath))
        OnDownloadErr(kInstallerCheckFailed);
    else
        CheckInstallerThen(&CGeneralFileDownloader::LaunchPcInstaller);
}

// Nobody waits for the installer: the host learns of its success from the registry.
void CGeneralFileDownloader::LaunchPcInstaller()
{
    const Attempt attempt = m_attempts.Current();
    if (!LaunchProgram(m_spFileInfo->ExportFilePath, L""))
        LOG_ERROR(L"[%s] name=%s did not start", m_spFileInfo->ShowFileName);
    else if (attempt.IsCurrent())
        OnInstallStart();
}

// Takes the step at once when the task has no MD5, and otherwise after the work thread has found it right.
void CGeneralFileDownloader::CheckInstallerThen(Step launch)
{
    AbandonInstallerCheck();
    if (m_spFileInfo->FileMd5.empty())
    {
        (this->*launch)();
        return;
    }

    m_spInstallerCheck = std::make_shared<CInstallerCheck>(m_spFileInfo->ExportFilePath);
    if (const wchar_t* failure = m_spInstallerCheck->OpenFailure())
    {
        // That is no sign of a wrong file.
        OnInstallerUncheckable(launch, failure);
        return;
    }

    // The attempt is current only while the task is there.
    const auto check = [this, launch, installer = m_spInstallerCheck, attempt = m_checks.Current()] {
        PostToMainThread([this, launch, attempt, md5 = installer->ComputeMd5()] {
            if (attempt.IsCurrent())
                OnInstallerChecked(md5, launch);
        });
    };
    // Reading a large installer here instead would stall the host.
    if (!PostToWorkThread(check))
        OnInstallerUncheckable(launch, L"the host refused the work");
}

// An installation that was asked for may be asked for again, but a mobile game's road cannot go on without its
// emulator, and ends as a start that fails.
void CGeneralFileDownloader::OnInstallerUncheckable(Step launch, const wchar_t* reason)
{
    AbandonInstallerCheck();
    LOG_ERROR(L"[%s] name=%s cannot be checked: %s", m_spFileInfo->ShowFileName, reason);
    if (launch == &CGeneralFileDownloader::LaunchEmulatorInstaller)
        FailDownload(kTransferNotCreated);
}

// The record may have been refreshed while the file was being read, and the MD5 that it has now is the one that counts.
// Only a whole read can tell of a wrong file.
void CGeneralFileDownloader::OnInstallerChecked(const std::optional<CStringW>& md5, Step launch)
{
    const CComPtr self(this);
    const CStringW& expected = m_spFileInfo->FileMd5;
    if (!expected.empty() && !md5)
    {
        OnInstallerUncheckable(launch, L"it cannot be read");
        return;
    }
    if (!expected.empty() && !EqualsIgnoreCase(*md5, expected))
    {
        AbandonInstallerCheck();
        DeleteFileW(m_spFileInfo->ExportFilePath.c_str());
        m_ulStageId = kNoStage;  // The next start fetches the file again.
        FailDownload(kInstallerCheckFailed);
        return;
    }

    // Held here, the file stays as it is even if the task is restarted while the elevation prompt is up.
    const UniqueHandle hold = m_spInstallerCheck->TakeFile();
    const Attempt attempt = m_checks.Current();
    (this->*launch)();
    if (attempt.IsCurrent())
        m_spInstallerCheck.reset();
}

void CGeneralFileDownloader::AbandonInstallerCheck()
{
    m_checks.Retire();
    if (const auto check = std::exchange(m_spInstallerCheck, nullptr))
        check->TakeFile();
}
