#include "OfflineTask/DownloadProxy.h"

#include "Brenmar/P2PDownloadProxy.h"
#include "HostServices/HostIdentity.h"
#include "Log/Log.h"
#include "OfflineTask/OfflineTaskMessageDispatcher.h"

#include <fmt/core.h>

#include <utility>

namespace PxDownload
{

void InitP2PDownloadProxy(const wchar_t* function)
{
    LOG_INFO_FMT_AS(function, L"[{}]Enter!");
    business::LoadP2PDownloadProxyLibrary(fmt::format("{}_{}", kProxyInstanceGuid, GetCurrentProcessId()).c_str());
    business::StartP2PDownloadProxy(0);
}

std::shared_ptr<CHVDataTransportFactory> OpenDataTransportFactory(const wchar_t* function)
{
    InitP2PDownloadProxy(function);
    return std::make_shared<CHVDataTransportFactory>(business::GetP2PDownloadInternalFactory());
}

hvdlproxy::OfflineDownloadManager* GetOfflineDownloadManager(const wchar_t* function)
{
    hvdlproxy::IHVDataTransportMgr* proxy = business::GetP2PDownloadInternalTransportMgr();
    hvdlproxy::OfflineDownloadManager* manager = proxy ? proxy->GetOfflineDownloadManager() : nullptr;
    if (!proxy)
        LOG_ERROR_FMT_AS(function, L"[{}]downloadProxy is empty!");
    else if (!manager)
        LOG_ERROR_FMT_AS(function, L"[{}]offlineDownloadManager is empty!");
    return manager;
}

void StopOfflineTask(hvdlproxy::OfflineDownloadManager* manager, int& taskId)
{
    if (!manager || taskId < 1)
        return;
    const int stopped = std::exchange(taskId, 0);
    manager->StopOfflineTask(stopped);
    OfflineTaskMessageDispatcher::Instance().RemoveListener(stopped);
}

}  // namespace PxDownload
