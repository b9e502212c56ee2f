#include "OfflineTask/OfflineTaskMessageDispatcher.h"

#include "com/ModulePin.h"
#include "Log/Log.h"

namespace PxDownload
{
namespace
{
OfflineTaskMessageDispatcher g_dispatcher;

CStringW CallbackName(const wchar_t* callback)
{
    return CStringW(L"PxDownload::OfflineTaskMessageDispatcher::") + callback;
}
}  // namespace

OfflineTaskMessageDispatcher& OfflineTaskMessageDispatcher::Instance()
{
    return g_dispatcher;
}

hvdlproxy::IHVDataTransportOfflineTaskListener* OfflineTaskMessageDispatcher::HandOver()
{
    static std::once_flag pinned;
    std::call_once(pinned, PinModule);
    return &g_dispatcher;
}

void OfflineTaskMessageDispatcher::AddListener(int taskId, std::shared_ptr<IOfflineTaskListener> listener)
{
    const std::lock_guard lock(m_mutex);
    m_mapListeners[taskId].swap(listener);
}

void OfflineTaskMessageDispatcher::RemoveListener(int taskId)
{
    std::unique_lock lock(m_mutex);
    const auto removed = m_mapListeners.extract(taskId);
    lock.unlock();  // No listener is destroyed under the lock.
}

void OfflineTaskMessageDispatcher::OnDownloadProgressUpdate(int taskId, int mediaTimeMs, int speedKBps,
                                                            int64_t downloadedBytes, int64_t totalBytes,
                                                            const char* extraInfo)
{
    if (const auto listener = FindListener(taskId, L"OnDownloadProgressUpdate"))
        listener->OnDownloadProgressUpdate(mediaTimeMs, speedKBps, downloadedBytes, totalBytes, extraInfo);
}

void OfflineTaskMessageDispatcher::OnDownloadFinished(int taskId)
{
    if (const auto listener = FindListener(taskId, L"OnDownloadFinished"))
        listener->OnDownloadFinished();
}

void OfflineTaskMessageDispatcher::OnDownloadError(int taskId, int moduleId, int errorCode, const char* text)
{
    if (const auto listener = FindListener(taskId, L"OnDownloadError"))
        listener->OnDownloadError(moduleId, errorCode, text);
}

void OfflineTaskMessageDispatcher::OnCommonMessageCallback(int taskId, int messageId, const char* message)
{
    if (const auto listener = FindListener(taskId, L"OnCommonMessageCallback"))
        listener->OnCommonMessageCallback(messageId, message);
}

std::shared_ptr<IOfflineTaskListener> OfflineTaskMessageDispatcher::FindListener(int taskId, const wchar_t* callback)
{
    std::unique_lock lock(m_mutex);
    const auto entry = m_mapListeners.find(taskId);
    const bool known = entry != m_mapListeners.end();
    auto listener = known ? entry->second : nullptr;
    lock.unlock();

    if (!known)
        LOG_ERROR_FMT_AS(CallbackName(callback), L"[{}]Unexpected task id found! Value = {}.", taskId);
    else if (!listener)
        LOG_ERROR_FMT_AS(CallbackName(callback), L"[{}]nullptr!");
    return listener;
}

}  // namespace PxDownload
