#include "GeneralFile/GeneralFileDownloadManager.h"

#include "Log/Log.h"
#include "TaskList/TaskArray.h"

#include <algorithm>

namespace
{
constexpr wchar_t kEmptyListLine[] = L"[%s]下载列表为空！";
}  // namespace

HRESULT CGeneralFileDownloadManager::GetDownloadList(ULONG* count, IGeneralFileDownloader*** tasks)
{
    return CopyToTaskArray(m_tasks.All(), count, tasks, L"CGeneralFileDownloadManager::GetDownloadList",
                           kEmptyListLine);
}

HRESULT CGeneralFileDownloadManager::GetNotDeletedDownloadList(ULONG* count, IGeneralFileDownloader*** tasks)
{
    return CopyToTaskArray(NotDeletedTasks(), count, tasks, L"CGeneralFileDownloadManager::GetNotDeletedDownloadList",
                           kEmptyListLine);
}

HRESULT CGeneralFileDownloadManager::GetDownloadingList(ULONG* count, IGeneralFileDownloader*** tasks)
{
    return CopyToTaskArray(m_downloading.All(), count, tasks, L"CGeneralFileDownloadManager::GetDownloadingList",
                           L"[%s]没有任务正在下载！");
}

HRESULT CGeneralFileDownloadManager::GetDownloadCount(ULONG* count)
{
    return CopyToResult(static_cast<ULONG>(NotDeletedTasks().size()), count);
}

HRESULT CGeneralFileDownloadManager::GetIsDownloading(long* downloading)
{
    return CopyToResult(!m_downloading.IsEmpty(), downloading);
}

HRESULT CGeneralFileDownloadManager::IsDownloadExist(BSTR keyId, long onlyForSearch, long* exists)
{
    LOG_INFO(L"[%s]Enter！");
    if (!exists)
        LOG_INFO(L"[%s] pb为空指针!");
    return CopyToResult(FindDownloader(keyId, onlyForSearch), exists);
}

HRESULT CGeneralFileDownloadManager::GetDownloadStatus(BSTR keyId, GENERAL_FILE_DOWNLOAD_STATUS* status)
{
    if (!status)
    {
        LOG_INFO(L"[%s] 空指针!");
        return E_FAIL;
    }
    const CComPtr<Task> task = FindTask(keyId, false);
    *status = task ? task->Status() : GENERAL_FILE_DOWNLOAD_STATUS_NONE;
    return task ? S_OK : S_FALSE;
}

HRESULT CGeneralFileDownloadManager::GetFileDownloadByKeyid(BSTR keyId, long onlyForSearch,
                                                            IGeneralFileDownloader** task)
{
    if (!task)
        return E_FAIL;
    FindTask(keyId, onlyForSearch).CopyTo(task);
    return *task ? S_OK : S_FALSE;
}

bool CGeneralFileDownloadManager::IsExportPathTaken(CStringView path) const
{
    return std::ranges::any_of(m_tasks.All(), [&](const CComPtr<Task>& task) {
        return EqualsIgnoreCase(task->FileInfo().ExportFilePath, path);
    });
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
