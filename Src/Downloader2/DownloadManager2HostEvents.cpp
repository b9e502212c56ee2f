#include "Downloader2/DownloadManager2.h"

#include "Brenmar/RemoteConfig.h"
#include "Downloader2/CacheValidation.h"
#include "Log/Log.h"
#include "OfflineTask/DownloadProxy.h"
#include "PemloxBase/System.h"

#include <algorithm>

void CDownloadManager2::OnMaxDownloadNumberChange(CStringView key)
{
    if (key.compare(L"MaxTaskNum") != 0 && key.compare(L"NewMaxTaskNum") != 0)
        return;
    const ULONG maximum = ReadMaxDownloadNumber();
    LOG_INFO(L"[%s]%d", maximum);
    m_downloading.SetMaxSize(maximum);
    StartAllWaitingTasks();
}

// Running tasks keep their slots while they are offline.
void CDownloadManager2::OnNetConnectionChanged(VARIANT_BOOL /*offline*/)
{
    LOG_INFO(L"[%s]Enter,bConnected=%d", base::GetOnLine());
    for (const Task& task : m_downloading.Snapshot())
    {
        if (!HoldsSlot(*task))
            continue;
        const bool offline = !base::GetOnLine();
        task->OnNetConnectionChange(offline);
        if (offline && task->Status() == DOWNLOAD_STATUS_OFFLINE && HoldsSlot(*task))
            Fire_OnDownloadErr(task.Get());
    }
}

void CDownloadManager2::OnTimer(long timerId)
{
    if (CHostTimer::IsTickOf(m_ulTotalSpeedTimer, timerId))
        OnTotalSpeedTimer();
    else if (CHostTimer::IsTickOf(m_ulAutoStartTimer, timerId))
        OnAutoStartTimer();
    else if (CHostTimer::IsTickOf(m_ulCacheValidationTimer, timerId))
        OnCacheValidationTimer();
    else if (CHostTimer::IsTickOf(m_ulAutoSaveTimer, timerId))
        OnAutoSaveTimer();
}

void CDownloadManager2::OnTotalSpeedTimer()
{
    if (m_downloading.IsEmpty())
        return;
    ULONG total = 0;
    for (const Task& task : m_downloading.All())
        total += task->Speed();
    Fire_OnTotalSpeed(total);
}

void CDownloadManager2::OnAutoStartTimer()
{
    m_host.Timer().Kill(m_ulAutoStartTimer);
    StartAll();
}

void CDownloadManager2::OnCacheValidationTimer()
{
    m_host.Timer().Kill(m_ulCacheValidationTimer);
    if (!business::GetRemoteIfLocalEmptyBool(L"pc_download_enable_cache_verify", true))
        return;
    PxDownload::InitP2PDownloadProxy(L"CDownloadManager2::InitP2PDownloadProxy");
    StartCacheValidation(*this, m_tasks.All());
}

void CDownloadManager2::OnAutoSaveTimer()
{
    const auto isDownloading = [](const Task& task) { return task->Status() == DOWNLOAD_STATUS_DOWNLOADING; };
    if (std::ranges::any_of(m_downloading.All(), isDownloading) && !m_bAutoSaveBusy.exchange(true))
        AsynSaveDownloadList();
}
