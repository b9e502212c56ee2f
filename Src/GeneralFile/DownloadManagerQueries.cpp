#include "GeneralFile/DownloadManager.h"

#include "Log/Log.h"
#include "TaskList/TaskArray.h"

namespace
{
constexpr wchar_t kEmptyListLine[] = L"[%s]下载列表为空！";
}  // namespace

HRESULT CGeneralFileDownloadManager::GetDownloadList(ULONG* puTaskCount, IGeneralFileDownloader*** pppTaskList)
{
    return CopyToTaskArray(m_tasks.All(), puTaskCount, pppTaskList, L"CGeneralFileDownloadManager::GetDownloadList",
                           kEmptyListLine);
}

HRESULT CGeneralFileDownloadManager::GetNotDeletedDownloadList(ULONG* puTaskCount,
                                                               IGeneralFileDownloader*** pppTaskList)
{
    return CopyToTaskArray(NotDeletedTasks(), puTaskCount, pppTaskList,
                           L"CGeneralFileDownloadManager::GetNotDeletedDownloadList", kEmptyListLine);
}

HRESULT CGeneralFileDownloadManager::GetDownloadingList(ULONG* puCount, IGeneralFileDownloader*** pppList)
{
    return CopyToTaskArray(m_running.All(), puCount, pppList, L"CGeneralFileDownloadManager::GetDownloadingList",
                           L"[%s]没有任务正在下载！");
}

HRESULT CGeneralFileDownloadManager::GetDownloadCount(ULONG* pCount)
{
    return CopyToResult(static_cast<ULONG>(NotDeletedTasks().size()), pCount);
}

HRESULT CGeneralFileDownloadManager::GetIsDownloading(long* pb)
{
    return CopyToResult(!m_running.IsEmpty(), pb);
}

HRESULT CGeneralFileDownloadManager::IsDownloadExist(BSTR bstrKeyId, long bOnlyForSearch, long* pb)
{
    LOG_INFO(L"[%s]Enter！");
    if (!pb)
        LOG_INFO(L"[%s] pb为空指针!");
    return CopyToResult(FindDownloader(bstrKeyId, bOnlyForSearch), pb);
}

HRESULT CGeneralFileDownloadManager::GetDownloadStatus(BSTR bstrKeyId, GENERAL_FILE_DOWNLOAD_STATUS* pb)
{
    if (!pb)
    {
        LOG_INFO(L"[%s] 空指针!");
        return E_FAIL;
    }
    const CComPtr<Task> task = FindTask(bstrKeyId, false);
    *pb = task ? task->Status() : GENERAL_FILE_DOWNLOAD_STATUS_NONE;
    return task ? S_OK : S_FALSE;
}

HRESULT CGeneralFileDownloadManager::GetFileDownloadByKeyid(BSTR bstrKeyId, long bOnlyForSearch,
                                                            IGeneralFileDownloader** ppGeneralFileDownloader)
{
    if (!ppGeneralFileDownloader)
        return E_FAIL;
    FindTask(bstrKeyId, bOnlyForSearch).CopyTo(ppGeneralFileDownloader);
    return *ppGeneralFileDownloader ? S_OK : S_FALSE;
}

bool CGeneralFileDownloadManager::FindDownloader(CStringView keyId, bool onlyForSearch) const
{
    return !keyId.empty() && FindTask(keyId, onlyForSearch);
}

CComPtr<CGeneralFileDownloader> CGeneralFileDownloadManager::FindTask(CStringView keyId, bool evenIfFlagged) const
{
    const CComPtr<Task> task = m_tasks.Find(keyId);
    return task && (evenIfFlagged || !task->IsDeleted()) ? task : nullptr;
}

std::vector<CComPtr<CGeneralFileDownloader>> CGeneralFileDownloadManager::NotDeletedTasks() const
{
    std::vector<CComPtr<Task>> tasks = m_tasks.Snapshot();
    std::erase_if(tasks, [](const CComPtr<Task>& task) { return task->IsDeleted(); });
    return tasks;
}
