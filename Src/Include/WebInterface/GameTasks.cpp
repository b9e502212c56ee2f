#include "Include/WebInterface/GameTasks.h"

#include "Include/WebInterface/GameState.h"

#include <memory>

namespace webinterface
{
namespace
{

// Takes over the manager's array and the reference that each of its elements holds.
std::vector<CComPtr<IGeneralFileDownloader>> GetAllGameDownloads()
{
    ULONG count = 0;
    IGeneralFileDownloader** elements = nullptr;
    if (const auto manager = GetGeneralFileManager())
        manager->GetDownloadList(&count, &elements);
    const std::unique_ptr<IGeneralFileDownloader*[]> array(elements);

    std::vector<CComPtr<IGeneralFileDownloader>> tasks(array ? count : 0);
    for (size_t index = 0; index < tasks.size(); ++index)
        tasks[index].Attach(array[index]);
    return tasks;
}

}  // namespace

void StartGameDownload(const CComBSTR& keyId)
{
    if (const auto manager = GetGeneralFileManager())
        manager->StartDownload(keyId.Get());
}

void RefreshGameTaskInfo(tagFILE_DOWN_TASK* task)
{
    if (const auto manager = GetGeneralFileManager())
        manager->RefreshTaskInfo(task);
}

std::vector<CStringW> GetAllGameDownloadKeyIds()
{
    std::vector<CStringW> keyIds;
    for (const CComPtr<IGeneralFileDownloader>& task : GetAllGameDownloads())
    {
        CComBSTR keyId;
        task->get_KeyId(keyId.Put());
        keyIds.emplace_back(keyId);
    }
    return keyIds;
}

CComBSTR GetGameImageUrl(CStringView keyId)
{
    return GetGameText(keyId, &IGeneralFileDownloader::get_imageUrl);
}

CComBSTR GetGameShowFileName(CStringView keyId)
{
    return GetGameText(keyId, &IGeneralFileDownloader::get_ShowFileName);
}

CComBSTR GetGameDownloadErrMsg(CStringView keyId)
{
    return GetGameText(keyId, &IGeneralFileDownloader::get_DownloadErrMsg);
}

CComBSTR GetGameDownloadErrorCodeStr(CStringView keyId)
{
    return GetGameText(keyId, &IGeneralFileDownloader::get_DownloadErrorCodeStr);
}

}  // namespace webinterface
