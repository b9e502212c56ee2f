#include "GeneralFile/GeneralFileDownloader.h"

#include "Brenmar/DownloadConfig.h"
#include "com/Files.h"
#include "GeneralFile/GeneralFileDownloadManager.h"
#include "HostServices/OutsideText.h"
#include "Log/Log.h"
#include "OfflineTask/DownloadProxy.h"
#include "OfflineTask/OfflineTaskBuilder.h"
#include "PemloxBase/Paths.h"

#include <algorithm>

namespace
{
constexpr std::pair<const char*, const char*> kFixedParams[] = {
    {"dl_param_play_clip_count", "1"}, {"task_file_type", "10"},     {"task_biz_id", "1000"},
    {"dl_param_play_clip_no", "1"},    {"dl_param_vinfo_fp2p", "1"},
};

// The proxy gets the path in the ANSI code page, where a character may become one that only looks like it: a full-width
// backslash a real one, a full-width letter that of another game's file. One without any counterpart becomes "?".
bool IsUsableAsFileName(CStringView keyId)
{
    const CStringW narrowed = FromCodePage(ToCodePage(keyId, CP_THREAD_ACP), CP_THREAD_ACP);
    return IsPlainFileName(keyId) && std::ranges::equal(keyId, narrowed, [](wchar_t given, wchar_t sent) {
               return sent == given || sent == L'?';
           });
}

uint64_t NotBelowZero(int64_t value)
{
    return std::max<int64_t>(value, 0);
}
}  // namespace

bool CGeneralFileDownloader::CreateDownloadTask()
{
    using PxDownload::CreateResult;
    PxDownload::COfflineTaskBuilder builder(L"CGeneralFileDownloader::CreateDownloadTask");
    if (builder.Begin(m_spDownloaderFactory) != CreateResult::Ok)
        return false;
    if (!PrepareExportPath())
    {
        OnDownloadErr(kCreateDirFailed);
        return false;
    }
    if (builder.BeginUrls() != CreateResult::Ok)
        return false;
    builder.AddUrl(ToUtf8(m_spFileInfo->FileUrl));

    for (const auto& [key, value] : kFixedParams)
        builder.SetParam(key, value);
    builder.SetParam("dl_param_play_keyid", ToUtf8(m_spFileInfo->KeyId));
    builder.SetParam("dl_param_save_path", ToCodePage(m_spFileInfo->ExportFilePath, CP_THREAD_ACP));
    if (!m_spFileInfo->FileMd5.empty())
        builder.SetParam("dl_param_file_md5", ToUtf8(m_spFileInfo->FileMd5));

    m_spOfflineDownloadManager = builder.Manager();
    m_spProgressListener = std::make_shared<GeneralFileProgressListener>(*this, m_transfers.Current());
    return builder.Start(m_spProgressListener, m_lOfflineTaskId) == CreateResult::Ok;
}

// The path is deleted, written and later run elevated, so it must be a file directly inside the download folder, and
// no other task's: key ids differ by letter case, but file names do not. Its name is also its process's, so a key id
// that does not fit is not cut.
bool CGeneralFileDownloader::PrepareExportPath()
{
    const CStringW folder = business::GetGameDownloadPath();
    const CStringW path = folder + m_spFileInfo->ProgramName();
    m_spFileInfo->ExportFilePath.clear();
    if (folder.empty() || !IsUsableAsFileName(m_spFileInfo->KeyId) || m_pManager->IsExportPathTaken(path))
        return false;
    if (m_spFileInfo->ProgramName().size() > LongestNameIn(folder))
    {
        LOG_ERROR(L"[%s]The path is too long: %s", path);
        return false;
    }

    m_spFileInfo->ExportFilePath = path;
    DeleteFileW(path.c_str());
    return IsDirectory(folder) || base::CreateAllDirectory(folder);
}

// A finish or an error that is already on its way still counts.
void CGeneralFileDownloader::StopOfflineTask()
{
    PxDownload::StopOfflineTask(m_spOfflineDownloadManager, m_lOfflineTaskId);
}

// The wait to run the transfer's file ends with it.
void CGeneralFileDownloader::AbandonTransfer()
{
    KillTimer(&TimerIds::m_lDownloaderWaitTimer);
    StopOfflineTask();
    m_transfers.Retire();
}

// Stops the task, and tells whether the transfer's outcome still counts after the events of that.
bool CGeneralFileDownloader::EndTransfer()
{
    if (IsDeleted())
        return false;
    const Attempt transfer = m_transfers.Current();
    Stop();
    if (!transfer.IsCurrent() || IsDeleted())
        return false;
    m_transfers.Retire();
    return true;
}

void CGeneralFileDownloader::OnDownloadProgress(int64_t bytesPerSecond, int64_t downloaded, int64_t total)
{
    const CComPtr self(this);
    LOG_INFO(L"[%s]Enter, uFileDownloadType=%ld, speed=%lld, downloaded_size=%lld, total_size=%lld",
             m_spFileInfo->FileDownloadType, bytesPerSecond, downloaded, total);

    m_progress.m_ulSpeed = static_cast<ULONG>(NotBelowZero(bytesPerSecond));
    if (IsPcGame())
    {
        m_progress.m_ullDownloadSize = NotBelowZero(downloaded);
        m_progress.m_ullTotalSize = NotBelowZero(total);
    }
    else if (IsMobileGame())
    {
        m_progress.m_ullDownloadSize = m_progress.m_ullTotalSize = 0;
        m_progress.m_ullDetalDs = NotBelowZero(downloaded);
        m_progress.m_ullDetalTs = NotBelowZero(total);
    }
    OnDownloadSpeed();
}

void CGeneralFileDownloader::OnDownloadFinished()
{
    const CComPtr self(this);
    if (!EndTransfer())
        return;

    if (IsPcGame())
        OnDownloadComplete();
    else if (IsMobileGame())
    {
        // A task that was paused meanwhile goes on too, once it has a slot.
        m_bInstallerAwaitsTurn = true;
        if (!TakeSlotOrWait())
            return;
        m_bInstallerAwaitsTurn = false;
        SetStatus(GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOADING);
        if (!StartTheTick())
            return;
        const Attempt transfer = m_transfers.Current();
        OnDownloadSpeed();
        if (transfer.IsCurrent())
            OnDownloadPhoneGameDownloaderComplete();
    }
    else
        m_pManager->ReleaseSlot(*this);
}

void CGeneralFileDownloader::OnDownloadError(int module, int code)
{
    const CComPtr self(this);
    if (EndTransfer())
        OnDownloadErr(ProxyError(module, code));
}

void CGeneralFileDownloader::RemoveOldCache()
{
    const bool hasFolder = GetFolderOf(m_spFileInfo->ExportFilePath).size() > 1;
    if (m_spOfflineDownloadManager && hasFolder)
        m_spOfflineDownloadManager->RemoveCachedResource(PxDownload::kBusinessId, ToUtf8(m_spFileInfo->KeyId).c_str());
}

void CGeneralFileDownloader::DeleteLocalFile()
{
    AbandonInstallerCheck();  // A sink may have asked for an installation during the deletion.
    if (!IsFile(m_spFileInfo->ExportFilePath))
        return;
    const CStringW path = std::exchange(m_spFileInfo->ExportFilePath, {});
    DeleteFileW(path.c_str());
    RemoveDirectoryW(GetFolderOf(path).c_str());  // Only an empty one goes.
}
