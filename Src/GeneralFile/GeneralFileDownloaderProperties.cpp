#include "GeneralFile/GeneralFileDownloader.h"

#include "com/Files.h"
#include "GeneralFile/GeneralFileDownloadManager.h"
#include "GeneralFile/PcGameProbes.h"
#include "GeneralFile/Processes.h"

namespace
{
const wchar_t* GetStatusText(GENERAL_FILE_DOWNLOAD_STATUS status, bool loading)
{
    switch (status)
    {
    case GENERAL_FILE_DOWNLOAD_STATUS_FAILED:
        return L"下载失败，请重新下载或删除";
    case GENERAL_FILE_DOWNLOAD_STATUS_PAUSED:
        return L"已暂停";
    case GENERAL_FILE_DOWNLOAD_STATUS_WAITING:
        return L"等待中...";
    case GENERAL_FILE_DOWNLOAD_STATUS_OFFLINE:
        return L"找不到网络";
    case GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOADING:
        return loading ? L"加载中..." : L"";
    default:
        return webinterface::IsDownloadedStatus(status) ? L"下载完成" : L"";
    }
}
}  // namespace

HRESULT CGeneralFileDownloader::put_KeyId(BSTR value)
{
    m_spFileInfo->KeyId = value;
    if (m_pManager)
        m_pManager->OnTaskKeyChanged();
    return S_OK;
}

HRESULT CGeneralFileDownloader::get_FileSize(uint64_t* value)
{
    return GetSize(m_progress.m_ullTotalSize, m_progress.m_ullDetalTs, value);
}

HRESULT CGeneralFileDownloader::get_DownloadedSize(uint64_t* value)
{
    return GetSize(m_progress.m_ullDownloadSize, m_progress.m_ullDetalDs, value);
}

HRESULT CGeneralFileDownloader::get_DownloadStatusStr(BSTR* value)
{
    const bool loading = IsMobileGame() && webinterface::IsLoadingStage(m_ulStageId);
    return CopyToBstr(GetStatusText(m_ulDownloadStatus, loading), value);
}

HRESULT CGeneralFileDownloader::IsInstallComplete(long* installed)
{
    if (!installed)
        return E_FAIL;
    *installed = (IsPcGame() && IsExistRegValueSet(*m_spFileInfo)) || (IsMobileGame() && IsInstallApkComplete());
    return S_OK;
}

HRESULT CGeneralFileDownloader::IsInstallProcRunning(long* running)
{
    return CopyToResult(IsProcessRunning(m_spFileInfo->ProgramName()), running);
}

HRESULT CGeneralFileDownloader::IsDownloadFileValid(long* valid)
{
    if (IsPcGame())
        return CopyToResult(IsFile(m_spFileInfo->ExportFilePath), valid);
    return CopyToResult(!IsMobileGame() || IsMobileGameDownloaded(), valid);
}

HRESULT CGeneralFileDownloader::IsPhoneGameEmulatorInstallComplete(long* installed)
{
    return CopyToResult(IsErxRootfsInstalled(), installed);
}

// A size of 0 leaves the caller's variable as it is.
HRESULT CGeneralFileDownloader::GetSize(uint64_t base, uint64_t delta, uint64_t* out) const
{
    if (!out)
        return E_FAIL;
    const uint64_t size = IsMobileGame() ? base + delta : base;
    if (size != 0 && (IsPcGame() || IsMobileGame()))
        *out = size;
    return S_OK;
}

bool CGeneralFileDownloader::IsMobileGameDownloaded()
{
    return IsErxRootfsInstalled() && webinterface::IsDownloadedStatus(m_ulDownloadStatus);
}
