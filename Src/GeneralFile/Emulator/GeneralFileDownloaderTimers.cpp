#include "GeneralFile/GeneralFileDownloader.h"

#include "Log/Log.h"

#include <algorithm>

namespace
{
using Task = CGeneralFileDownloader;

constexpr UINT kTickMs = 1000;
constexpr UINT kProcessPollMs = 3500;
constexpr UINT kUacTimeoutMs = 15000;
constexpr UINT kInstallTimeoutMs = 180000;
}  // namespace

// A timer expires at its first tick, unless it repeats or is a poll whose wait goes on.
struct CGeneralFileDownloader::Timer
{
    TimerName name;
    UINT periodMs;
    bool repeats = false;
    bool (*keepsWaiting)(const Task& task) = nullptr;
    const wchar_t* timeoutLine = nullptr;

    // What follows: one or the other.
    Step step = nullptr;
    const DownloadError* error = nullptr;

    // Neither a pause nor the delete flag ends an installation that has begun.
    bool outlivesDownload = false;

    static constexpr Timer UacCheck(TimerName name, const wchar_t* line, const DownloadError& error)
    {
        return {.name = name, .periodMs = kUacTimeoutMs, .timeoutLine = line, .error = &error};
    }

    template <EngineType kType>
    static constexpr Timer EngineWait(TimerName name)
    {
        return {.name = name,
                .periodMs = kProcessPollMs,
                .keepsWaiting = [](const Task& task) { return task.IsEngineInstallerRunning(*FindEngine(kType)); },
                .step = &Task::OnInstallEmulatorComplete};
    }
};

const CGeneralFileDownloader::Timer CGeneralFileDownloader::kTimers[] = {
    {
        .name = &TimerIds::m_lDownloaderWaitTimer,
        .periodMs = kProcessPollMs,
        .keepsWaiting = [](const Task& task) { return task.IsEmulatorInstallerRunning(); },
        .step = &Task::OnDownloadPhoneGameDownloaderComplete,
    },
    {
        .name = &TimerIds::m_lTickTimer,
        .periodMs = kTickMs,
        .repeats = true,
        .step = &Task::OnTick,
    },
    Timer::UacCheck(&TimerIds::m_lComponentDlAndInstallUacCheckTimer,
                    L"[%s] m_lComponentDlAndInstallUacCheckTimer Timeout", kComponentUacTimeout),
    Timer::UacCheck(&TimerIds::m_lApkDlUacCheckTimer, L"[%s] m_lApkDlUacCheckTimer Timeout", kApkUacTimeout),
    {
        .name = &TimerIds::m_lInstallTimeoutCheckTimer,
        .periodMs = kInstallTimeoutMs,
        .timeoutLine = L"[%s] m_lInstallTimeoutCheckTimer Timeout",
        .step = &Task::OnInstallTimeout,
        .outlivesDownload = true,
    },
    Timer::EngineWait<TYPE_ENGINE_ERX>(&TimerIds::m_lErxEngineWaitTimer),
    Timer::EngineWait<TYPE_ENGINE_VDI>(&TimerIds::m_lVdiEngineWaitTimer),
    Timer::EngineWait<TYPE_ENGINE_VDI71>(&TimerIds::m_lVdi71EngineWaitTimer),
    {
        .name = &TimerIds::m_lErxXmlWaitTimer,
        .periodMs = kTickMs,
        .keepsWaiting = [](const Task& task) { return !task.m_bErxXmlUpdated; },
        .step = &Task::OnInstallEmulatorComplete,
    },
    Timer::UacCheck(&TimerIds::m_lErxXmlUacCheckTimer, L"[%s] m_lErxXmlUacCheckTimer Timeout", kGameListUacTimeout),
};

// Leaves a timer that is running alone.
bool CGeneralFileDownloader::StartTimer(TimerName name)
{
    AdviseTimerEvent();
    return m_timer.Start(m_timerIds.*name, std::ranges::find(kTimers, name, &Timer::name)->periodMs);
}

void CGeneralFileDownloader::KillAllTimers()
{
    m_timer.KillAll();
    m_timerIds = {};
}

void CGeneralFileDownloader::KillDownloadTimers()
{
    for (const Timer& timer : kTimers)
    {
        if (!timer.outlivesDownload)
            KillTimer(timer.name);
    }
}

void CGeneralFileDownloader::OnTimer(long timerId)
{
    const CComPtr self(this);
    const auto* timer = std::ranges::find_if(
        kTimers, [&](const Timer& each) { return CHostTimer::IsTickOf(m_timerIds.*each.name, timerId); });
    if (m_bRemoved || timer == std::end(kTimers) || (timer->keepsWaiting && timer->keepsWaiting(*this)))
        return;

    if (timer->timeoutLine)
        LOG_INFO(timer->timeoutLine);
    if (!timer->repeats)
        KillTimer(timer->name);
    if (timer->error)
        OnDownloadErr(*timer->error);
    else
        (this->*timer->step)();
}

void CGeneralFileDownloader::OnTick()
{
    const bool fetchingApk = m_ulStageId >= kApkDownloadStarted && m_ulStageId <= kApkDownloaded;
    if (IsMobileGame() && fetchingApk && !IsErxRootfsInstalled())
        OnUnistEmulatorWhenApkDL();
    OnDownloadSpeed();
}

void CGeneralFileDownloader::OnUnistEmulatorWhenApkDL()
{
    LOG_INFO(L"[%s] Enter");
    OnDownloadErr(kEmulatorRemoved);
}

void CGeneralFileDownloader::OnInstallTimeout()
{
    SetStatus(GENERAL_FILE_DOWNLOAD_STATUS_COMPLETED);
    OnDownloadSpeed();
}
