#include "Downloader2/DownloadManager2.h"

#include "Brenmar/DownloadConfig.h"
#include "Downloader2/DownloadReports.h"
#include "Log/Log.h"
#include "Ostrel/Config.h"
#include "Ostrel/Folders.h"
#include "PemloxBase/System.h"
#include "TaskList/TaskArray.h"

ULONG CDownloadManager2::ReadMaxDownloadNumber()
{
    return GetConfigDword(business::GetNewDownloadNumSessionName(), L"NewMaxTaskNum", 1, PEMLOX_CONFIG_USER);
}

HRESULT CDownloadManager2::LockDownload()
{
    LOG_INFO(L"[%s]Enter");
    m_bLocked = true;
    return S_OK;
}

HRESULT CDownloadManager2::UnLockDownload()
{
    LOG_INFO(L"[%s]Enter");
    m_bLocked = false;
    StartAllWaitingTasks();
    return S_OK;
}

// The lock does not hold this back.
void CDownloadManager2::StartAllWaitingTasks()
{
    AssertMainThread();
    if (!m_bShutDown)
        m_downloading.StartAllWaitingTasks(m_tasks);
}

void CDownloadManager2::StartWaitingTask(const Task& task)
{
    if (!m_bShutDown)
        m_downloading.StartWaitingTask(task);
}

// Setting a task waiting ends the start that it may have under way, so it must give its slot up to be started again.
// Offline it keeps the slot, because the returning network starts only those that have one.
void CDownloadManager2::Requeue(CVideoDownloader2& task)
{
    if (base::GetOnLine())
        m_downloading.Take(&task);
    task.Wait();
}

HRESULT CDownloadManager2::StartDownload(BSTR vid, BSTR formatName)
{
    LOG_INFO(L"[%s]Enter！bstrVID=%s,bstrFormatName=%s", vid, formatName);
    if (!base::GetOnLine())
        return E_FAIL;

    Task task;
    if (FAILED(GetVideoDownloaderImpl(vid, formatName, &task)))
    {
        LOG_INFO(L"[%s]要开始的下载项不存在！vid=%s,bstrFormat=%s", vid, formatName);
        return E_FAIL;
    }
    if (task->Status() != DOWNLOAD_STATUS_DOWNLOADING)
    {
        Requeue(*task);
        StartWaitingTask(task);
    }
    return S_OK;
}

void CDownloadManager2::StartAll()
{
    LOG_INFO(L"[%s]Enter！");
    ForEachTask([this](CVideoDownloader2& task) {
        const DOWNLOAD_STATUS status = task.Status();
        if (status != DOWNLOAD_STATUS_DOWNLOADING && status != DOWNLOAD_STATUS_EXPORT_WATING &&
            status != DOWNLOAD_STATUS_EXPORTING && status != DOWNLOAD_STATUS_COMPLETED)
            Requeue(task);
    });
    StartAllWaitingTasks();
}

HRESULT CDownloadManager2::StopDownload(BSTR vid, BSTR formatName)
{
    LOG_INFO(L"[%s]Enter！bstrVID=%s,bstrFormat=%s", vid, formatName);
    Task task;
    if (FAILED(GetVideoDownloaderImpl(vid, formatName, &task)))
        return S_OK;
    const bool stopped = m_downloading.Remove(*task);
    if (!stopped && task->IsWaiting())
        task->Pause();
    return S_OK;
}

HRESULT CDownloadManager2::StopAll()
{
    LOG_INFO(L"[%s]Enter！");
    LockDownload();
    m_downloading.Clear();
    ForEachTask([this](CVideoDownloader2& task) {
        m_downloading.Take(&task);  // A sink may have started it since.
        task.Pause();
    });
    return UnLockDownload();
}

HRESULT CDownloadManager2::GetIsDownloading(long* downloading)
{
    return CopyToResult(!m_downloading.IsEmpty(), downloading);
}

HRESULT CDownloadManager2::GetDownloadingList(ULONG* count, IVideoDownloader2*** tasks)
{
    return CopyToTaskArray(m_downloading.All(), count, tasks, L"CDownloadManager2::GetDownloadingList",
                           L"[%s]没有任务正在下载！");
}

void CDownloadManager2::OnVideoDownloadComplete(CVideoDownloader2& task)
{
    ReportDownloadComplete(task.Record().m_strVid, task.Record().m_strFormatName);
    m_downloading.Remove(task);
    SaveWhenScheduled();
    Fire_OnDownloadComplete(&task);
    StartAllWaitingTasks();
    m_downloading.WhenScheduled([this] {
        if (m_downloading.IsEmpty())
            Fire_OnDownloadAllComplete();
    });
}

// Tasks whose files are there complete in a row inside one walk of the list, and share one save at its end.
void CDownloadManager2::SaveWhenScheduled()
{
    if (std::exchange(m_bSaveDue, true))
        return;
    m_downloading.WhenScheduled([this] {
        m_bSaveDue = false;
        AsynSaveDownloadList();
    });
}

// The list is not saved.
void CDownloadManager2::OnVideoDownloadError(CVideoDownloader2& task)
{
    ReportDownloadError(task.Record().m_strVid, task.Record().m_strFormatName, task.ErrorCode());
    m_downloading.Remove(task);
    Fire_OnDownloadErr(&task);
    if (task.ErrorCode() == VIDEO_P2P_DOWNLOAD_ERROR_DISK_FULL)
        Fire_OnDiskFull(Zv_GetDownloadPath());
    StartAllWaitingTasks();
}
