#include "Downloader2/DownloadManager2.h"

#include "Brenmar/RemoteConfig.h"
#include "Downloader2/CacheValidation.h"
#include "Downloader2/ExtendedInfo.h"
#include "HostServices/MainThreadQueue.h"
#include "Log/Log.h"
#include "OfflineTask/DownloadProxy.h"
#include "PemloxBase/System.h"

#include <algorithm>
#include <utility>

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
    static constexpr std::pair<Timer, void (CDownloadManager2::*)()> kHandlers[] = {
        {TotalSpeedTimer, &CDownloadManager2::OnTotalSpeedTimer},
        {AutoStartTimer, &CDownloadManager2::OnAutoStartTimer},
        {CacheValidationTimer, &CDownloadManager2::OnCacheValidationTimer},
        {AutoSaveTimer, &CDownloadManager2::OnAutoSaveTimer},
    };
    for (const auto& [timer, handler] : kHandlers)
    {
        if (!m_bShutDown && CHostTimer::IsTickOf(m_timerIds[timer], timerId))
            (this->*handler)();
    }
}

void CDownloadManager2::OnTotalSpeedTimer()
{
    RunMainThreadQueue();
    TickVidExtInfoRequests();
    if (!m_downloading.IsEmpty())
        Fire_OnTotalSpeed(m_downloading.TotalSpeed());
}

void CDownloadManager2::OnAutoStartTimer()
{
    KillTimer(AutoStartTimer);
    StartAll();
}

void CDownloadManager2::OnCacheValidationTimer()
{
    KillTimer(CacheValidationTimer);
    if (!business::GetRemoteIfLocalEmptyBool(L"pc_download_enable_cache_verify", true))
        return;
    PxDownload::InitP2PDownloadProxy(L"CDownloadManager2::InitP2PDownloadProxy");
    StartCacheValidation(*this, m_tasks.All());
}

void CDownloadManager2::OnAutoSaveTimer()
{
    const auto isDownloading = [](const Task& task) { return task->Status() == DOWNLOAD_STATUS_DOWNLOADING; };
    if (std::ranges::none_of(m_downloading.All(), isDownloading))
        return;
    if (!m_bAutoSaveBusy.exchange(true))
        AsynSaveDownloadList();
}
