#include "Downloader2/VideoDownloader2.h"

#include "Brenmar/RemoteConfig.h"
#include "com/Files.h"
#include "Downloader2/DownloadManager2.h"
#include "Downloader2/ErrorMessages.h"
#include "Downloader2/PlaybackInfo.h"
#include "Log/Log.h"
#include "OfflineTask/DownloadProxy.h"
#include "PemloxBase/Paths.h"

CVideoDownloader2::CVideoDownloader2() = default;
CVideoDownloader2::~CVideoDownloader2() = default;

bool CVideoDownloader2::Init(const tagDOWN_TASK& task, CDownloadManager2& manager,
                             std::shared_ptr<PxDownload::CHVDataTransportFactory> factory)
{
    m_spManager = &manager;
    m_spDownloaderFactory = std::move(factory);
    m_bRealSizeOptimize = business::GetRemoteConfigBoolean(L"pc_download_real_file_size_optimize", false);
    m_spBaseVideoInfo = std::make_shared<CBaseVideoInfo>(task);
    m_pOfflineManager = PxDownload::GetOfflineDownloadManager(L"CVideoDownloader2::Init");
    return m_pOfflineManager != nullptr;
}

bool CVideoDownloader2::IsActive() const
{
    return m_status == DOWNLOAD_STATUS_WAITING || m_status == DOWNLOAD_STATUS_DOWNLOADING ||
           m_status == DOWNLOAD_STATUS_EXPORT_WATING;
}

CStringW CVideoDownloader2::LocalPath(LocalFileKind kind) const
{
    return BuildLocalFileName(Record().m_strVBarName, Record().m_strFullName, Record().m_strVid,
                              Record().m_strFormatName, kind);
}

void CVideoDownloader2::Start()
{
    AssertMainThread();
    DropAnswers();
    KillTimer();

    if (CheckDownloadDir())
        OnDownloadComplete();
    else if (business::GetRemoteConfigBoolean(L"pc_download_enable_resolution_auth", false))
        RequestAuthentication();
    else
        AfterPreAuth();
}

// Adopts a copy that is in the download folder already, but not another file that the name also opens.
bool CVideoDownloader2::CheckDownloadDir()
{
    for (const LocalFileKind kind : {LocalFileKind::Pxv, LocalFileKind::Mp4})
    {
        const CStringW path = LocalPath(kind);
        if (!IsListedFile(path))
            continue;
        m_spBaseVideoInfo->m_strLocalFile = path;
        m_spBaseVideoInfo->m_ullFileSize = GetFileSize(path);
        LOG_INFO(L"[%s]%s！", path);
        return true;
    }
    return false;
}

void CVideoDownloader2::Halt(const wchar_t* function)
{
    AssertMainThread();
    LOG_INFO_FMT_AS(function, L"[{}]Current download name={} status={}", Name(), m_status);
    KillTimer();
    StopOfflineTask();
    if (!IsActive())
        return;

    m_attempts.Retire();
    m_status = DOWNLOAD_STATUS_PAUSED;
    AnnounceStop();
}

void CVideoDownloader2::AnnounceStop()
{
    const CComPtr<CDownloadManager2> manager = m_spManager;
    manager->Fire_OnDownloadStop(this);
    if (!manager->IsLocked())
        manager->StartAllWaitingTasks();
}

void CVideoDownloader2::Wait()
{
    AssertMainThread();
    LOG_INFO(L"[%s]Enter！filename = %s", Name());
    DropAnswers();
    KillTimer();
    StopOfflineTask();
    m_status = DOWNLOAD_STATUS_WAITING;
    m_spManager->Fire_OnDownloadStatusChange(this);
}

void CVideoDownloader2::OnNetConnectionChange(bool offline)
{
    if (!offline)
    {
        LOG_INFO(L"[%s]filename=%s,上线了，接着下载", Name());
        Start();
        return;
    }

    const Attempt run = m_runs.Current();
    Pause();
    if (!run.IsCurrent() || !m_spManager->HoldsSlot(*this))
        return;

    m_attempts.Retire();
    m_strErrorMessage = kOfflineMessage;
    m_status = DOWNLOAD_STATUS_OFFLINE;
    LOG_INFO(L"[%s]filename=%s,离线了，停止下载", Name());
}

void CVideoDownloader2::DropAnswers()
{
    m_runs.Retire();
    m_attempts.Retire();
}

void CVideoDownloader2::LeaveList()
{
    DropAnswers();
    if (m_spBaseVideoInfo)
        m_spBaseVideoInfo->ForgetExtendedInfo();
}

void CVideoDownloader2::CleanUp(bool deleteLocalFiles)
{
    AssertMainThread();
    LOG_INFO(L"[%s]filename=%s", Name());
    LeaveList();

    // The request does not hold the task, so it must be silenced while somebody else still does.
    if (m_spAuthentication)
        m_spAuthentication->SetCallback(nullptr);
    m_spAuthentication.reset();

    StopOfflineTask();
    m_timer.KillAll();
    m_timer.Disconnect();
    m_ulTimerId = 0;
    m_spManager.Reset();

    if (deleteLocalFiles)
        DeleteLocalFiles();
}

void CVideoDownloader2::DeleteLocalFiles()
{
    for (CStringW* path : {&m_spBaseVideoInfo->m_strLocalFile, &m_spBaseVideoInfo->m_strShortcutFile})
    {
        if (!path->empty() && base::CheckFileExist(*path))
            DeleteFileAndEmptyFolder(std::exchange(*path, {}));
    }
    RemoveOldCache(Record().m_strPlayKey);

    const CStringW infoFile = GetDownloadedVInfoPath(Record());
    if (!base::CheckFileExist(infoFile))
        LOG_ERROR_FMT_AS(L"CVideoDownloader2::CleanUp", L"[{}]{} not found.", infoFile);
    else if (const DWORD error = DeleteFileW(infoFile.c_str()) ? ERROR_SUCCESS : GetLastError())
        LOG_ERROR_FMT_AS(L"CVideoDownloader2::CleanUp", L"[{}]{} delete failed. Error code = {}.", infoFile, error);
}
