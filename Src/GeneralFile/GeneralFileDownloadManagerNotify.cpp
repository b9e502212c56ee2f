#include "GeneralFile/GeneralFileDownloadManager.h"

#include "HostServices/HostEvents.h"
#include "HostServices/JsonPropertyBag.h"
#include "Include/WebInterface/GameState.h"

void CGeneralFileDownloadManager::NotifyGameStatus(const Task& task)
{
    if (task.IsConnected())
        NotifyGameStatusByKeyId(GetDownloaderKeyId(task));
}

void CGeneralFileDownloadManager::NotifyGameStatusByKeyId(const CStringW& keyId)
{
    if (!keyId.empty())
        NotifyGameStatusChanged(keyId, webinterface::IsGameIdle(keyId));
}

// The values are those that a page would get by asking, so a task that has left the list reads as missing.
void CGeneralFileDownloadManager::NotifyGameStatusChanged(const CStringW& keyId, bool enable)
{
    using namespace webinterface;
    JsonPropertyBag status;
    status.m_mapWString["gameId"] = keyId;
    status.m_mapInt["downloadState"] = GetGameDownloadState(keyId);
    status.m_mapDouble["downloadProgress"] = GetGameDownloadProgress(keyId);
    status.m_mapInt["installState"] = GetGameInstallState(keyId);
    status.m_mapWString["errorCode"] = GetGameText(keyId, &IGeneralFileDownloader::get_DownloadErrorCodeStr);
    status.m_mapWString["errorMsg"] = GetGameText(keyId, &IGeneralFileDownloader::get_DownloadErrMsg);
    status.m_mapInt["enable"] = enable;
    pemloxEvent::NotifyObservers(L"onGameStatusChanged", status.ToJsonBSTR());
}
