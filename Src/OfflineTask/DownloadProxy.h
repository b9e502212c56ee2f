#pragma once

#include "Brenmar/DataTransport.h"
#include "OfflineTask/DataTransportFactory.h"

#include <memory>

// Reaching the host's peer-to-peer proxy. A `function` parameter is the name under which a step logs.
namespace PxDownload
{

// The proxy files everything that this module downloads under this business id.
inline constexpr int kBusinessId = 1000;

// Loads and starts this process's instance of the proxy. Calling it again does no harm.
void InitP2PDownloadProxy(const wchar_t* function);

// Starts the proxy and wraps its factory, for a manager's first task.
std::shared_ptr<CHVDataTransportFactory> OpenDataTransportFactory(const wchar_t* function);

// Null, and logged, when the proxy or its offline side is missing. The object lasts as long as the process.
hvdlproxy::OfflineDownloadManager* GetOfflineDownloadManager(const wchar_t* function);

// Stops the offline task `taskId`, removes its listener and zeroes the id. Nothing happens without a live task.
void StopOfflineTask(hvdlproxy::OfflineDownloadManager* manager, int& taskId);

}  // namespace PxDownload
