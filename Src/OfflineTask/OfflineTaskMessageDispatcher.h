#pragma once

#include "Brenmar/DataTransport.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace PxDownload
{

// Hears the proxy's callbacks for one offline task, on the proxy's threads.
struct IOfflineTaskListener
{
    virtual ~IOfflineTaskListener() = default;
    virtual void OnDownloadProgressUpdate(int mediaTimeMs, int speedKBps, int64_t downloadedBytes, int64_t totalBytes,
                                          const char* extraInfo) = 0;
    virtual void OnDownloadFinished() = 0;
    virtual void OnDownloadError(int moduleId, int errorCode, const char* text) = 0;
    virtual void OnCommonMessageCallback(int messageId, const char* message) = 0;
};

// The one listener that the proxy knows. It passes each callback on to the listener of the task's id.
//
// Any thread may call it. Listeners are called outside the lock, so one that has just been removed may still be
// running: it is kept alive until it returns, but whatever it points at is its own concern.
class OfflineTaskMessageDispatcher final : public hvdlproxy::IHVDataTransportOfflineTaskListener
{
public:
    static OfflineTaskMessageDispatcher& Instance();

    // The address to give the proxy. The proxy keeps it until the process ends and may call it at any time, also for a
    // task that was stopped long ago, so the first hand-over pins this module for good: a later FreeLibrary leaves it
    // loaded, and the lists are saved when the process exits.
    static hvdlproxy::IHVDataTransportOfflineTaskListener* HandOver();

    // Replaces an earlier listener of the same id.
    void AddListener(int taskId, std::shared_ptr<IOfflineTaskListener> listener);
    void RemoveListener(int taskId);

    void OnDownloadProgressUpdate(int taskId, int mediaTimeMs, int speedKBps, int64_t downloadedBytes,
                                  int64_t totalBytes, const char* extraInfo) override;
    void OnDownloadFinished(int taskId) override;
    void OnDownloadError(int taskId, int moduleId, int errorCode, const char* text) override;
    void OnCommonMessageCallback(int taskId, int messageId, const char* message) override;

private:
    std::shared_ptr<IOfflineTaskListener> FindListener(int taskId, const wchar_t* callback);

    std::mutex m_mutex;
    std::unordered_map<int, std::shared_ptr<IOfflineTaskListener>> m_mapListeners;
};

}  // namespace PxDownload
