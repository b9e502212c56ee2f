#pragma once

#include "OfflineTask/OfflineTaskMessageDispatcher.h"

#include <atomic>
#include <cstdint>
#include <optional>

// Keeps what the proxy's threads last said about one video transfer, for the task's tick to read. It calls nobody.
class ProgressListener2 final : public PxDownload::IOfflineTaskListener
{
public:
    // The size and the duration turn a report of media time into bytes.
    ProgressListener2(int64_t fileSize, int64_t durationMs);

    void OnDownloadProgressUpdate(int mediaTimeMs, int speedKBps, int64_t downloadedBytes, int64_t totalBytes,
                                  const char* extraInfo) override;
    void OnDownloadFinished() override { m_bFinished = true; }
    void OnDownloadError(int moduleId, int errorCode, const char* text) override;
    void OnCommonMessageCallback(int /*messageId*/, const char* /*message*/) override {}

    int64_t Downloaded() const { return m_nDownloaded; }
    int64_t Total() const { return m_nTotal; }
    uint32_t BytesPerSecond() const { return m_nSpeed; }
    std::optional<int> ErrorCode() const { return m_bFailed ? std::optional<int>(m_nErrorCode) : std::nullopt; }
    bool IsUpdated() const { return m_bUpdated; }
    bool IsFinished() const { return m_bFinished; }

private:
    int64_t EstimateBytes(int mediaTimeMs) const;

    std::atomic<int64_t> m_nDownloaded = 0;
    std::atomic<int64_t> m_nTotal;
    const double m_bytesPerMs;
    std::atomic<int> m_nErrorCode = 0;
    std::atomic<bool> m_bFailed = false;  // Set after the code.
    std::atomic<uint32_t> m_nSpeed = 0;
    std::atomic<bool> m_bUpdated = false;
    std::atomic<bool> m_bFinished = false;
};
