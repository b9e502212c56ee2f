#include "Downloader2/DownloadManager2.h"

#include "com/Handle.h"
#include "Log/Log.h"

#include <utility>

HRESULT CDownloadManager2::AddVBar(BSTR vbarId, BSTR vidList, BSTR formatName)
{
    AssertMainThread();
    LOG_INFO(L"[%s]bstrVBarID=%s,bstrVIDList=%s,ulFormat=%s", vbarId, vidList, formatName);
    VBarRequest request{vbarId, vidList, formatName};
    if (!IsVBarDownloaderIdle())
    {
        m_vecWaitingVBars.push_back(std::move(request));
        return S_OK;
    }

    LOG_INFO(L"[%s]vbarid = %s", vbarId);
    RequestVBarInfo(request);
    return S_OK;
}

bool CDownloadManager2::IsVBarDownloaderIdle() const
{
    return m_vbarDownloader && !m_vbarDownloader->IsBusy();
}

void CDownloadManager2::RequestVBarInfo(const VBarRequest& request)
{
    m_currentVBar = request;
    m_vbarDownloader->GetUnionVBarInfo(request.vbarId, GetVBarFields(), GetVBarVideoFields());
}

void CDownloadManager2::StartWaitingVBarAddTask()
{
    KillTimer(AutoStartTimer);

    // Queued V-bars start newest first. One that cannot be started is answered at once, which makes way for the next.
    while (IsVBarDownloaderIdle() && !m_vecWaitingVBars.empty())
    {
        const VBarRequest request = std::move(m_vecWaitingVBars.back());
        m_vecWaitingVBars.pop_back();
        LOG_INFO(L"[%s]vbarid = %s", request.vbarId);
        RequestVBarInfo(request);
    }
}

void CDownloadManager2::OnVBarInfoDownloadComplete(bool ok, std::shared_ptr<Union::UnionInfoNode> node)
{
    // A sink may begin the next request from any of the events below, and its answer may come in before they return.
    // Only the outermost answer goes on with the queue, so a long queue of failures does not deepen the stack.
    const VBarRequest request = std::exchange(m_currentVBar, {});
    const bool nested = std::exchange(m_bInVBarAnswer, true);
    const ScopeExit leave([&] { m_bInVBarAnswer = nested; });

    if (ok)
    {
        LOG_INFO(L"[%s]bSuc = %d,vbarid = %s", ok, Union::GetStringField(*node, kCoverIdField));
        AddVBarTasks(*node, request);
    }
    else
    {
        // The event's vid is always empty.
        Fire_OnAddDownloadErr(request.vbarId, {}, L"下载任务添加失败！");
    }

    if (!nested)
        StartWaitingVBarAddTask();
}

void CDownloadManager2::AddVBarTasks(const Union::UnionInfoNode& vbar, const VBarRequest& request)
{
    ULONG added = 0;
    if (IsSameText(Union::GetStringField(vbar, kCoverIdField), request.vbarId))
    {
        for (const DownTask& task : BuildDownTasksFromVBarInfo(vbar, request.vidList, request.formatName))
            added += AddDownloadTask(task.Record());
    }
    Fire_OnAddDownload(added, Union::GetStringField(vbar, kVBarTitleField));
    AsynSaveDownloadList();
    StartAllWaitingTasks();
}
