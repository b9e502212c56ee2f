#include "Downloader2/ProgressListener2.h"

#include "Log/Log.h"

#include <algorithm>

namespace
{
constexpr uint32_t kBytesPerKilobyte = 1024;

// Far above any file, and low enough to convert back to an integer.
constexpr double kLargestEstimate = 0x1p62;
}  // namespace

ProgressListener2::ProgressListener2(int64_t fileSize, int64_t durationMs)
    : m_nTotal(fileSize),
      m_bytesPerMs(durationMs > 0 ? static_cast<double>(fileSize) / static_cast<double>(durationMs) : 0)
{
}

void ProgressListener2::OnDownloadProgressUpdate(int mediaTimeMs, int speedKBps, int64_t downloadedBytes,
                                                 int64_t totalBytes, const char* /*extraInfo*/)
{
    if (m_bFinished)
        return;
    m_nSpeed = static_cast<uint32_t>(speedKBps) * kBytesPerKilobyte;
    m_nDownloaded = downloadedBytes > 0 ? downloadedBytes : EstimateBytes(mediaTimeMs);
    if (totalBytes > 0)
        m_nTotal = totalBytes;
    m_bUpdated = true;
}

void ProgressListener2::OnDownloadError(int moduleId, int errorCode, const char* /*text*/)
{
    LOG_ERROR_FMT(L"[{}]Module id = {}, error_code = {}.", moduleId, errorCode);
    m_nErrorCode = errorCode;
    m_bFailed = true;
}

int64_t ProgressListener2::EstimateBytes(int mediaTimeMs) const
{
    return static_cast<int64_t>(std::clamp(mediaTimeMs * m_bytesPerMs, 0.0, kLargestEstimate));
}
