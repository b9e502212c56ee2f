#include "GeneralFile/GeneralFileDownloadManager.h"

#include "Log/Log.h"
#include "Ostrel/Folders.h"
#include "PemloxBase/System.h"

namespace
{
bool IsLeftAloneByStartAll(GENERAL_FILE_DOWNLOAD_STATUS status)
{
    return status == GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOADING || status == GENERAL_FILE_DOWNLOAD_STATUS_COMPLETED ||
           status == GENERAL_FILE_DOWNLOAD_STATUS_INSTALLING || status == GENERAL_FILE_DOWNLOAD_STATUS_INSTALL_COMPLETE;
}

// A start would begin a second road beside the first.
bool IsLeftAloneByStart(GENERAL_FILE_DOWNLOAD_STATUS status)
{
    return status == GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOADING || status == GENERAL_FILE_DOWNLOAD_STATUS_INSTALLING;
}

// A task is PAUSED in its slot for a moment when its transfer ends.
bool NeedsSlot(GENERAL_FILE_DOWNLOAD_STATUS status)
{
    return status == GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOADING || status == GENERAL_FILE_DOWNLOAD_STATUS_OFFLINE ||
           status == GENERAL_FILE_DOWNLOAD_STATUS_PAUSED;
}
}  // namespace

HRESULT CGeneralFileDownloadManager::StartAll()
{
    LOG_INFO(L"[%s]Enter！");
    for (const CComPtr<Task>& task : m_tasks.Snapshot())
    {
        if (!task->IsDeleted() && !IsLeftAloneByStartAll(task->Status()))
            task->Wait();
    }
    StartAllWaitingTasks();
    return S_OK;
}

HRESULT CGeneralFileDownloadManager::StopAll()
{
    LOG_INFO(L"[%s]Enter！");
    LockDownload();
    m_downloading.Clear();
    for (const CComPtr<Task>& task : m_tasks.Snapshot())
    {
        if (task->IsDeleted())
            continue;
        m_downloading.Take(task.Get());  // A sink of an earlier pause may have started it again.
        task->Pause();
    }
    return UnLockDownload();
}

HRESULT CGeneralFileDownloadManager::StartDownload(BSTR keyId)
{
    LOG_INFO(L"[%s]Enter！bstrKeyId=%s", keyId);
    if (!base::GetOnLine())
        return E_FAIL;
    const CComPtr<Task> task = m_tasks.Find(keyId);
    if (!task)
        LOG_INFO(L"[%s]要开始的下载项不存在！bstrKeyId=%s", keyId);
    if (!task || task->IsDeleted())
        return E_FAIL;

    if (!IsLeftAloneByStart(task->Status()))
    {
        task->Wait();
        StartWaitingTask(task);
    }
    return S_OK;
}

HRESULT CGeneralFileDownloadManager::StopDownload(BSTR keyId)
{
    LOG_INFO(L"[%s]Enter！bstrKeyId=%s", keyId);
    const CComPtr<Task> task = m_tasks.Find(keyId);
    if (!task)
        return S_OK;
    if (task->IsDeleted())
        return E_FAIL;
    if (HoldsSlot(*task) || task->IsWaiting())
    {
        m_downloading.Take(task.Get());
        task->Pause();
    }
    return S_OK;
}

HRESULT CGeneralFileDownloadManager::LockDownload()
{
    LOG_INFO(L"[%s]Enter！");
    m_bLocked = true;
    return S_OK;
}

HRESULT CGeneralFileDownloadManager::UnLockDownload()
{
    LOG_INFO(L"[%s]Enter！");
    m_bLocked = false;
    StartAllWaitingTasks();
    return S_OK;
}

void CGeneralFileDownloadManager::StartAllWaitingTasks()
{
    AssertMainThread();
    if (!m_bShutDown)
        m_downloading.StartAllWaitingTasks(m_tasks);
}

void CGeneralFileDownloadManager::StartWaitingTask(const CComPtr<Task>& task)
{
    if (!m_bShutDown)
        m_downloading.StartWaitingTask(task);
}

// For a task that goes back to work by itself. False when it has to wait for a slot.
bool CGeneralFileDownloadManager::Admit(Task& task)
{
    return !m_bShutDown && m_downloading.Admit(CComPtr(&task));
}

// For a task that has stopped running without a pause, an error or a completion.
void CGeneralFileDownloadManager::ReleaseSlot(Task& task)
{
    if (m_downloading.Take(&task))
        StartAllWaitingTasks();
}

// Some changes reach a running task without passing the manager: the host can put its delete flag, and a mobile game
// can turn out to be installed, after which no word from its helpers need come.
void CGeneralFileDownloadManager::ReclaimIdleSlots()
{
    for (const CComPtr<Task>& task : m_downloading.Snapshot())
    {
        if (task->IsDeleted())
            m_downloading.Remove(*task, false);
        else if (task->IsMobileGame() && !NeedsSlot(task->Status()) && base::GetOnLine())
            ReleaseSlot(*task);
    }
}

void CGeneralFileDownloadManager::OnDownloadComplete(Task& task)
{
    m_downloading.Remove(task, true);
    SaveDownloadList();
    FireAndNotify(task, kOnGeneralFileDownloadComplete);
    StartAllWaitingTasks();
    m_downloading.WhenScheduled([this, completed = CComPtr(&task)] {
        if (!m_downloading.IsEmpty())
            return;
        Fire(kOnGeneralFileDownloadAllComplete);
        NotifyGameStatus(*completed);
    });
}

void CGeneralFileDownloadManager::OnDownloadErr(Task& task)
{
    const bool diskFull = task.ErrorCode().View() == kDiskFull.CodeText();
    m_downloading.Remove(task, true);
    FireAndNotify(task, kOnGeneralFileDownloadErr);
    if (diskFull)
    {
        Fire(kOnGeneralFileDiskFull, CStringView(Zv_GetDownloadPath()));
        NotifyGameStatus(task);
    }
    StartAllWaitingTasks();
}
