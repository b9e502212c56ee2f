#include "Downloader2/DownloadManager2.h"

#include "Downloader2/DownloadReports.h"
#include "Downloader2/ExtendedInfo.h"
#include "Log/Log.h"
#include "OfflineTask/DownloadProxy.h"

#include <algorithm>
#include <ctime>
#include <span>

namespace
{
// Of a video's tasks, the one whose status comes first here speaks for all.
constexpr DOWNLOAD_STATUS kStatusPrecedence[] = {
    DOWNLOAD_STATUS_DOWNLOADING,   DOWNLOAD_STATUS_WAITING,   DOWNLOAD_STATUS_PAUSED,
    DOWNLOAD_STATUS_EXPORT_WATING, DOWNLOAD_STATUS_EXPORTING, DOWNLOAD_STATUS_OFFLINE,
    DOWNLOAD_STATUS_FAILED,        DOWNLOAD_STATUS_VIP_ONLY,  DOWNLOAD_STATUS_COMPLETED,
};

DOWNLOAD_STATUS CombineStatuses(const std::vector<CComPtr<CVideoDownloader2>>& tasks)
{
    for (const DOWNLOAD_STATUS status : kStatusPrecedence)
    {
        if (std::ranges::any_of(tasks, [&](const auto& task) { return task->Status() == status; }))
            return status;
    }
    return DOWNLOAD_STATUS_NONE;
}
}  // namespace

CDownloadManager2::Task CDownloadManager2::FindTask(CStringView vid, CStringView formatName) const
{
    return m_tasks.Find(
        vid, [&](const CVideoDownloader2& task) { return IsSameText(task.Record().m_strFormatName, formatName); });
}

HRESULT CDownloadManager2::GetVideoDownloaderImpl(BSTR vid, BSTR formatName, Task* task) const
{
    AssertMainThread();
    if (!vid || !formatName || !task)
    {
        // The braces are not filled in.
        LOG_TEXT(L"Nullptr! bstrVid = {}, bstrFormat = {}, ppVideoDownloader = {}");
        return E_FAIL;
    }
    *task = FindTask(vid, formatName);
    return *task ? S_OK : E_FAIL;
}

// Visits the tasks that are listed now, in order, unless a sink deletes them before their turn.
void CDownloadManager2::ForEachTask(const std::function<void(CVideoDownloader2&)>& visit)
{
    for (const Task& task : m_tasks.Snapshot())
    {
        if (!task->IsDeleted())
            visit(*task);
    }
}

HRESULT CDownloadManager2::GetVideoDownloader2(BSTR vid, BSTR formatName, IVideoDownloader2** task)
{
    Task found;
    const HRESULT result = GetVideoDownloaderImpl(vid, formatName, task ? &found : nullptr);
    if (task)
        found.CopyTo(task);
    return result;
}

HRESULT CDownloadManager2::GetDownloadCount(ULONG* count)
{
    return CopyToResult(static_cast<ULONG>(m_tasks.Size()), count);
}

HRESULT CDownloadManager2::EnumDownloadListItem(ULONG index, IVideoDownloader2** task)
{
    if (!task)
    {
        LOG_INFO(L"[%s]参数ppTaskList为空！");
        return E_FAIL;
    }
    if (index < m_tasks.Size())
    {
        m_tasks.All()[index].CopyTo(task);
        return S_OK;
    }

    // Asking for one past the last is how callers find the end.
    if (index > m_tasks.Size())
        LOG_INFO(L"[%s]索引越界！");
    *task = nullptr;
    return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
}

HRESULT CDownloadManager2::GetDownloadStatusByVid(BSTR vid, DOWNLOAD_STATUS* status)
{
    if (!status)
    {
        LOG_INFO(L"[%s] 空指针!");
        return E_FAIL;
    }
    const std::vector<Task> tasks = m_tasks.FindAll(vid);
    *status = CombineStatuses(tasks);
    return tasks.empty() ? S_FALSE : S_OK;
}

HRESULT CDownloadManager2::AddTasks(tagDOWN_TASK* records, ULONG count, ULONG* addedCount)
{
    LOG_INFO(L"[%s]uTaskCount=%d", count);
    if (!records || count == 0 || m_bShutDown)
        return E_FAIL;

    ULONG added = 0;
    for (const tagDOWN_TASK& record : std::span(records, count))
        added += AddDownloadTask(record);
    if (addedCount)
        *addedCount = added;

    // The event's count is 1, whatever was added.
    Fire_OnAddDownload(1, FormatText(L"%s_%s", records->Vid, records->FormatName));
    StartAllWaitingTasks();
    AsynSaveDownloadList();
    return S_OK;
}

bool CDownloadManager2::AddDownloadTask(const tagDOWN_TASK& record)
{
    AssertMainThread();
    const Task task = RefuseIfListed(record) ? nullptr : CreateVideoDownloader(record);
    if (!task)
        return false;

    LOG_INFO(L"[%s]《%s》已添加到下载列表中！", record.Name);
    task->Wait();

    // The task is not listed yet while its first event runs, so a sink may have added the same video.
    if (RefuseIfListed(record))
    {
        task->CleanUp(false);
        return false;
    }

    task->put_AddTimestamp(static_cast<ULONG>(_time64(nullptr)));
    m_tasks.Append(task);
    RequestVidExtInfo(task);
    ReportDownloadAdd(record.Vid, record.FormatName, false);
    return true;
}

bool CDownloadManager2::RefuseIfListed(const tagDOWN_TASK& record) const
{
    const CStringView vid(record.Vid);
    const CStringView formatName(record.FormatName);
    if (vid.empty() || formatName.empty() || !FindTask(vid, formatName))
        return false;

    LOG_INFO_AS(L"CDownloadManager2::AddDownloadTask", L"[%s]《%s》已在下载列表中！", record.Name);
    ReportDownloadAdd(vid, formatName, true);
    return true;
}

CDownloadManager2::Task CDownloadManager2::CreateVideoDownloader(const tagDOWN_TASK& record)
{
    if (!record.Vid || !record.FormatName)
        return nullptr;
    if (!m_spDownloaderFactory)
        m_spDownloaderFactory = PxDownload::OpenDataTransportFactory(L"CDownloadManager2::InitP2PDownloadProxy");

    Task task = CComObject<CVideoDownloader2>::CreateInstance();
    task->Init(record, *this, m_spDownloaderFactory);
    return task;
}

void CDownloadManager2::RequestVidExtInfo(const Task& task)
{
    ::RequestVidExtInfo(
        task->TaskKey(), L"CDownloadManager2", [self = CComPtr(this), task] { return self->m_tasks.Contains(*task); },
        [self = CComPtr(this), task](const VidExtInfo& info) {
            task->SetExtendedInfo(info);
            self->Fire_OnDownloadStatusChange(task.Get());
        });
}

HRESULT CDownloadManager2::DeleteDownload(BSTR vid, BSTR formatName, long deleteLocalFile)
{
    return InternalDeleteDownload(vid, CStringView(formatName), deleteLocalFile);
}

HRESULT CDownloadManager2::DeleteDownloadByVid(BSTR vid, long deleteLocalFile)
{
    return InternalDeleteDownload(vid, std::nullopt, deleteLocalFile);
}

HRESULT CDownloadManager2::InternalDeleteDownload(CStringView vid, std::optional<CStringView> formatName,
                                                  long deleteLocalFile)
{
    // No other value that means true will do.
    const bool deleteLocalFiles = deleteLocalFile == TRUE;
    if (!formatName)
    {
        LOG_INFO(L"[%s]Enter！bstrVID=%s", CStringW(vid));
        for (const Task& task : m_tasks.FindAll(vid))
            DeleteTask(*task, deleteLocalFiles);
        return S_FALSE;  // Also when tasks were deleted.
    }

    LOG_INFO(L"[%s]Enter！bstrVID=%s,bstrFormat=%s", CStringW(vid), CStringW(*formatName));
    const Task task = FindTask(vid, *formatName);
    if (!task)
        return S_FALSE;
    DeleteTask(*task, deleteLocalFiles);
    return S_OK;
}

// The list is not saved.
void CDownloadManager2::DeleteTask(CVideoDownloader2& task, bool deleteLocalFiles)
{
    AssertMainThread();
    if (!m_tasks.Remove(task))
        return;

    // A sink that pumps messages would let answers in before the clean-up.
    task.LeaveList();
    const bool freedASlot = m_downloading.Remove(task);
    if (freedASlot && !m_bLocked)
        StartAllWaitingTasks();

    const CBaseVideoInfo& record = task.Record();
    LOG_INFO_AS(L"CDownloadManager2::InternalDeleteDownload", L"[%s]删除掉《%s》下载对象,bstrVID=%s,ulFormat=%s",
                record.m_strFullName, record.m_strVid, record.m_strFormatName);
    Fire_OnDownloadDelete(&task);

    // When a sink has added the video again, the files and the cache are the new task's.
    task.CleanUp(deleteLocalFiles && !FindTask(record.m_strVid, record.m_strFormatName));
}
