#include "GeneralFile/GeneralFileDownloadManager.h"

#include "Log/Log.h"
#include "OfflineTask/DownloadProxy.h"

#include <ctime>

HRESULT CGeneralFileDownloadManager::AddTask(tagFILE_DOWN_TASK* record, long* created)
{
    if (!record || m_bShutDown)
        return E_FAIL;
    const bool added = AddDownloadTask(*record);
    if (created)
        *created = added;

    Fire(kOnGeneralFileAddDownload, CStringView(record->strShowFileName));
    StartAllWaitingTasks();
    SaveDownloadList();
    return S_OK;
}

bool CGeneralFileDownloadManager::AddDownloadTask(const tagFILE_DOWN_TASK& record)
{
    if (FindDownloader(record.strKeyId, true))
        DeleteDownload(record.strKeyId, FALSE, FALSE);

    // A task that a sink added during the deletion is the newer one, and stays.
    const CComPtr<Task> task = FindDownloader(record.strKeyId, true) ? nullptr : CreateDownloader(record);
    if (!task)
        return false;

    LOG_INFO(L"[%s]《%s》已添加到下载列表中！", record.strShowFileName);
    task->put_AddTimestamp(static_cast<ULONG>(std::time(nullptr)));
    m_tasks.Append(task);
    task->Wait();
    return true;
}

// Null for a null key id; an empty one is accepted.
CComPtr<CGeneralFileDownloader> CGeneralFileDownloadManager::CreateDownloader(const tagFILE_DOWN_TASK& record)
{
    if (!record.strKeyId)
        return nullptr;
    const CComPtr<Task> task = CComObject<Task>::CreateInstance(record);
    if (!m_spDownloaderFactory)
        m_spDownloaderFactory =
            PxDownload::OpenDataTransportFactory(L"CGeneralFileDownloadManager::InitP2PDownloadProxy");
    task->Init(m_spDownloaderFactory, *this);
    return task;
}

HRESULT CGeneralFileDownloadManager::RefreshTaskInfo(tagFILE_DOWN_TASK* record)
{
    if (record)
        RefreshTaskInfoImpl(*record);
    return S_OK;
}

void CGeneralFileDownloadManager::RefreshTaskInfoImpl(const tagFILE_DOWN_TASK& record)
{
    if (const CComPtr<Task> task = m_tasks.Find(record.strKeyId))
    {
        task->Refresh(record);
        SaveDownloadList();
    }
}

// The list is not saved.
HRESULT CGeneralFileDownloadManager::DeleteDownload(BSTR keyId, long deleteLocalFile, long onlySetDeleteFlag)
{
    const CComPtr<Task> task = m_tasks.Find(keyId);
    if (!task)
        return S_FALSE;

    if (!onlySetDeleteFlag)
        m_tasks.Remove(*task);
    task->BeginDeletion(onlySetDeleteFlag);
    m_downloading.Take(task.Get());
    task->Stop();
    FireAndNotify(*task, kOnGeneralFileDownloadDelete);
    LOG_INFO(L"[%s]删除掉《%s》下载对象,bstrKeyId=%s", task->FileInfo().ShowFileName, keyId);
    task->EndDeletion();

    // When a sink has added the key id again, the file and the cache are the new task's.
    const CComPtr<Task> listed = m_tasks.Find(keyId);
    if (deleteLocalFile == TRUE && (!listed || listed == task))
    {
        task->RemoveOldCache();
        task->DeleteLocalFile();
    }
    return S_OK;
}

HRESULT CGeneralFileDownloadManager::InstallDownloader(BSTR keyId)
{
    LOG_INFO(L"[%s]Enter！bstrKeyId=%s", keyId);
    const CComPtr<Task> task = FindTaskToInstall(keyId, L"CGeneralFileDownloadManager::InstallDownloader");
    if (!task)
        return E_FAIL;
    task->Install();
    return S_OK;
}

HRESULT CGeneralFileDownloadManager::IsInstallComplete(BSTR keyId, long* installed)
{
    const CComPtr<Task> task = FindTaskToInstall(keyId, L"CGeneralFileDownloadManager::IsInstallComplete");
    if (!task)
        return E_FAIL;
    task->IsInstallComplete(installed);
    return S_OK;
}

HRESULT CGeneralFileDownloadManager::OpenDownloader(BSTR keyId, long* opened)
{
    LOG_INFO(L"[%s]Enter！bstrKeyId=%s", keyId);
    const CComPtr<Task> task = FindTaskToInstall(keyId, L"CGeneralFileDownloadManager::OpenDownloader");
    if (!task)
        return E_FAIL;
    if (opened)
        *opened = task->IsPcGame() ? task->OpenInstalledFile() : task->IsMobileGame() && task->StartGameInLonvar();
    return S_OK;
}

HRESULT CGeneralFileDownloadManager::UnistGame(BSTR keyId)
{
    LOG_INFO(L"[%s]Enter！bstrKeyId=%s", keyId);
    if (const CComPtr<Task> task = m_tasks.Find(keyId))
        task->Unist();
    return S_OK;
}

CComPtr<CGeneralFileDownloader> CGeneralFileDownloadManager::FindTaskToInstall(BSTR keyId,
                                                                               const wchar_t* function) const
{
    const CComPtr<Task> task = m_tasks.Find(keyId);
    if (!task)
        LOG_INFO_AS(function, L"[%s]要安装的下载完成项不存在！bstrKeyId=%s", keyId);
    return task;
}
