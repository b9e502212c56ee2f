#include "GeneralFile/GeneralFileDownloader.h"

#include "com/Files.h"
#include "GeneralFile/Emulator/CommandLines.h"
#include "GeneralFile/Processes.h"
#include "Log/Log.h"

void CGeneralFileDownloader::Unist()
{
    LOG_INFO(L"[%s] name=%s Unist", m_spFileInfo->ShowFileName);
    if (IsMobileGame())
        CreateUnistProcess();
}

bool CGeneralFileDownloader::StartGameInLonvar()
{
    return LaunchLonvar(BuildStartGameCommand(m_spFileInfo->GamePackageName));
}

void CGeneralFileDownloader::CreateEmulatorProcess()
{
    const CStringW parameters =
        BuildApkInstallCommand(m_spFileInfo->GamePackageName, m_window.Handle(), m_spFileInfo->ShowFileName,
                               m_settings.Read(&EmulatorSettings::m_strSupplyId));
    LOG_INFO(L"[%s]Enter strParam=%s", parameters);
    LaunchLonvar(parameters);
}

// A task that has no window yet passes 0, and hears nothing back.
void CGeneralFileDownloader::CreateUnistProcess()
{
    const CStringW parameters = BuildUninstallCommand(m_spFileInfo->GamePackageName, m_window.Handle());
    LOG_INFO(L"[%s]Enter strParam=%s", parameters);
    LaunchLonvar(parameters);
}

bool CGeneralFileDownloader::LaunchLonvar(const CStringW& parameters)
{
    if (!IsValidPackageName(m_spFileInfo->GamePackageName))
    {
        LOG_ERROR(L"[%s] %s, name=%s", kPackageNameInvalid.message, m_spFileInfo->ShowFileName);
        return false;
    }
    const CStringW path = GetLonvarInstallPath(kLonvarProgram);
    return IsFile(path) && LaunchProgram(path, parameters);
}

// Finding the package installed changes the status, without any event.
bool CGeneralFileDownloader::IsInstallApkComplete()
{
    const bool installed = IsApkListedInstalled(m_spFileInfo->GamePackageName);
    const bool downloading = IsApkListedDownloading(m_spFileInfo->GamePackageName);
    LOG_INFO(L"[%s] Enter bRet1=%ld, bRet2=%ld", installed, downloading);
    if (!installed || downloading)
        return false;
    m_ulDownloadStatus = GENERAL_FILE_DOWNLOAD_STATUS_INSTALL_COMPLETE;
    m_bPageBtnEnable = TRUE;
    return true;
}
