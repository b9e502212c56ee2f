#pragma once

#include "HostServices/Attempt.h"
#include "OfflineTask/OfflineTaskMessageDispatcher.h"

#include <cstdint>

// What a general-file task hears of its transfer, on the main thread.
struct IGeneralFileDownloadCallback
{
    virtual void OnDownloadProgress(int64_t bytesPerSecond, int64_t downloaded, int64_t total) = 0;
    virtual void OnDownloadFinished() = 0;
    virtual void OnDownloadError(int module, int code) = 0;

protected:
    ~IGeneralFileDownloadCallback() = default;
};

// Carries the proxy's callbacks from its threads to the main thread. It never touches the task on the way, not even to
// hold it: an attempt that is still current on arrival shows that the task is there.
class GeneralFileProgressListener final : public PxDownload::IOfflineTaskListener
{
public:
    // Everything is passed on only during `transfer`, which the callback owns: what arrives after the transfer's end
    // changes nothing.
    GeneralFileProgressListener(IGeneralFileDownloadCallback& callback, Attempt transfer)
        : m_pCallback(&callback), m_transfer(std::move(transfer))
    {
    }

    void OnDownloadProgressUpdate(int mediaTimeMs, int speedKBps, int64_t downloadedBytes, int64_t totalBytes,
                                  const char* extraInfo) override;
    void OnDownloadFinished() override;
    void OnDownloadError(int moduleId, int errorCode, const char* text) override;
    void OnCommonMessageCallback(int /*messageId*/, const char* /*message*/) override {}

private:
    IGeneralFileDownloadCallback* const m_pCallback;
    const Attempt m_transfer;
};
