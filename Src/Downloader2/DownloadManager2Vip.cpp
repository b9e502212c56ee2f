#include "Downloader2/DownloadManager2.h"

#include "Log/Log.h"

#include <algorithm>

namespace
{
bool IsVipFormat(const CVideoDownloader2& task)
{
    return task.Record().m_bVipFormat;
}

bool IsAlreadyPaid(const CVideoDownloader2& task)
{
    return task.IsNeedPayTask() && task.Record().m_bUserPaid;
}

HRESULT FindAmong(const std::vector<CComPtr<CVideoDownloader2>>& tasks,
                  const std::function<bool(const CVideoDownloader2&)>& matches, long* found)
{
    if (!found)
        return E_POINTER;
    *found = std::ranges::any_of(tasks, [&](const auto& task) { return matches(*task); });
    return S_OK;
}
}  // namespace

HRESULT CDownloadManager2::StartVipFormatTask()
{
    LOG_INFO(L"[%s]Enter！");
    RequeueVipOnlyTasks(IsVipFormat);
    return S_OK;
}

HRESULT CDownloadManager2::StartAlreadyPaidTask()
{
    LOG_INFO(L"[%s]Enter！");
    RequeueVipOnlyTasks(IsAlreadyPaid);
    return S_OK;
}

void CDownloadManager2::RequeueVipOnlyTasks(const TaskTest& matches)
{
    ForEachTask([&](CVideoDownloader2& task) {
        if (task.Status() == DOWNLOAD_STATUS_VIP_ONLY && matches(task))
            Requeue(task);
    });
    StartAllWaitingTasks();
}

HRESULT CDownloadManager2::StopVipFormatTask()
{
    LOG_INFO(L"[%s]Enter！");
    StopTasks(IsVipFormat, &CVideoDownloader2::Stop);
    return S_OK;
}

HRESULT CDownloadManager2::StopNeedPayTask()
{
    LOG_INFO(L"[%s]Enter！");
    StopTasks(&CVideoDownloader2::IsNeedPayTask, &CVideoDownloader2::Pause);
    return S_OK;
}

// An offline task keeps its slot, and goes on when the network returns.
void CDownloadManager2::StopTasks(const TaskTest& matches, void (CVideoDownloader2::*stopWithoutSlot)())
{
    LockDownload();
    ForEachTask([&](CVideoDownloader2& task) {
        if (!matches(task))
            return;
        bool stopped = false;
        if (task.IsActive())
            stopped = m_downloading.Remove(task);
        if (!stopped)
            (task.*stopWithoutSlot)();
    });
    UnLockDownload();
}

HRESULT CDownloadManager2::IsDownloadingVipFormatTask(long* downloading)
{
    return FindAmong(m_downloading.All(), IsVipFormat, downloading);
}

HRESULT CDownloadManager2::IsDownloadingNeedPayTask(long* downloading)
{
    return FindAmong(m_downloading.All(), &CVideoDownloader2::IsNeedPayTask, downloading);
}

HRESULT CDownloadManager2::OpenVipSpeed()
{
    if (std::exchange(m_bVipSpeedOpen, true))
        return S_OK;
    m_ulVipSize = 0;
    Fire_OnOpenVipSpeed();
    return S_OK;
}

HRESULT CDownloadManager2::CloseVipSpeed()
{
    if (std::exchange(m_bVipSpeedOpen, false))
        Fire_OnCloseVipSpeed(std::exchange(m_ulVipSize, 0));
    return S_OK;
}

void CDownloadManager2::OnLoginStateChange(ULONG state, void* /*details*/)
{
    if (state != 0)
        return;
    StopVipFormatTask();
    CloseVipSpeed();
    ForEachTask([](CVideoDownloader2& task) { task.get_DownloadErrMsg(false); });
}

void CDownloadManager2::OnVipStateChange(ULONG state)
{
    ForEachTask([](CVideoDownloader2& task) { task.get_DownloadErrMsg(true); });
    if (state == 0)
    {
        StopVipFormatTask();
        CloseVipSpeed();
        return;
    }
    StartVipFormatTask();
    OpenVipSpeed();
}
