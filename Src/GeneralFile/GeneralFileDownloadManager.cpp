#include "GeneralFile/GeneralFileDownloadManager.h"

#include "HostServices/MainThreadQueue.h"
#include "Log/Log.h"
#include "Ostrel/Config.h"
#include "PemloxBase/System.h"

namespace
{
constexpr wchar_t kSetupSection[] = L"Setup";
constexpr wchar_t kMaxTasksKey[] = L"MaxTaskNumGame";
constexpr DWORD kDefaultMaxTasks = 2;

constexpr UINT kAutoDownloadDelayMs = 60000;
constexpr UINT kTotalSpeedPeriodMs = 1000;

// One more task runs than the setting says.
int ReadMaxRunningTasks()
{
    return static_cast<int>(GetConfigDword(kSetupSection, kMaxTasksKey, kDefaultMaxTasks, PEMLOX_CONFIG_USER) + 1);
}
}  // namespace

HRESULT CGeneralFileDownloadManager::FinalConstruct()
{
    Init();
    return S_OK;
}

void CGeneralFileDownloadManager::Init()
{
    m_host.Connect(L"CGeneralFileDownloadManager::Init");
    m_listFile.emplace(L"PxGeneralFileDownload.xml");
    LoadDownloadList();

    if (GetConfigDword(kSetupSection, L"AutoPreDownloadGame", TRUE, PEMLOX_CONFIG_USER))
        StartAutoDownloadTimer();
    m_downloading.SetMaxSize(ReadMaxRunningTasks());
    m_host.Timer().Start(m_lGeneralTotalSpeedTimer, kTotalSpeedPeriodMs);
}

void CGeneralFileDownloadManager::StartAutoDownloadTimer()
{
    LOG_INFO(L"[%s] Enter.");
    m_host.Timer().Start(m_lAutoDownloadTimer, kAutoDownloadDelayMs);
}

// The host's event sources hold the manager, so its final release could never do this.
void CGeneralFileDownloadManager::OnModuleTerm(TermReason reason)
{
    if (reason == TermReason::Unload)
        Uninit();
    else if (const auto document = BuildListDocument())
        m_listFile->SaveAtProcessExit(*document);
}

void CGeneralFileDownloadManager::Uninit()
{
    LOG_INFO(L"[%s] Enter.");
    SaveDownloadList();
    m_bShutDown = true;
    LockDownload();
    m_downloading.Clear();

    // Whoever still holds a task is left with one that runs no code of its own.
    // Ending one can deliver messages to the others, so all are marked first.
    const std::vector<CComPtr<Task>> tasks = m_tasks.TakeAll();
    for (const CComPtr<Task>& task : tasks)
        task->BeginDeletion(false);
    for (const CComPtr<Task>& task : tasks)
        task->EndDeletion();

    m_host.DisconnectSettings();
    m_host.DisconnectCommand();
    CHostTimer& timer = m_host.Timer();
    timer.KillAll();
    timer.Kill(m_lGeneralTotalSpeedTimer);
    timer.Kill(m_lAutoDownloadTimer);
    timer.Disconnect();
    DisconnectSinks();
}

void CGeneralFileDownloadManager::OnTimer(long timerId)
{
    if (CHostTimer::IsTickOf(m_lGeneralTotalSpeedTimer, timerId))
    {
        RunMainThreadQueue();
        ReclaimIdleSlots();
        FireTotalSpeed();
    }
    else if (CHostTimer::IsTickOf(m_lAutoDownloadTimer, timerId))
    {
        LOG_INFO(L"[%s] Begin Auto Download.");
        StartAll();
        m_host.Timer().Kill(m_lAutoDownloadTimer);
    }
}

void CGeneralFileDownloadManager::FireTotalSpeed()
{
    if (!m_downloading.IsEmpty())
        Fire(kOnGeneralFileTotalSpeed, m_downloading.TotalSpeed());
}

void CGeneralFileDownloadManager::OnMaxDownloadNumberChange(CStringView key)
{
    if (key.compare(kMaxTasksKey) != 0)
        return;
    const int maximum = ReadMaxRunningTasks();
    LOG_INFO(L"[%s]%d", maximum);
    m_downloading.SetMaxSize(maximum);
    StartAllWaitingTasks();
}

// The tasks keep their slots while offline.
void CGeneralFileDownloadManager::OnNetConnectionChanged(VARIANT_BOOL /*offline*/)
{
    const bool online = base::GetOnLine();
    LOG_INFO(L"[%s]Enter,bConnected=%d", online);
    for (const CComPtr<Task>& task : m_downloading.Snapshot())
    {
        if (HoldsSlot(*task) && !task->IsDeleted() && base::GetOnLine() == online)
            task->OnNetConnectionChange(online);
    }
}
