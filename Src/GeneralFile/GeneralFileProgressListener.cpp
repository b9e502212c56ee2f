#include "GeneralFile/GeneralFileProgressListener.h"

#include "HostServices/MainThreadQueue.h"

namespace
{
constexpr uint32_t kBytesPerKilobyte = 1024;

void PostDuring(const Attempt& attempt, auto call)
{
    const auto callIfCurrent = [attempt, call] {
        if (attempt.IsCurrent())
            call();
    };
    PostToMainThread(callIfCurrent);
}
}  // namespace

void GeneralFileProgressListener::OnDownloadProgressUpdate(int /*mediaTimeMs*/, int speedKBps, int64_t downloadedBytes,
                                                           int64_t totalBytes, const char* /*extraInfo*/)
{
    // The product wraps at 32 bits.
    const auto speed = static_cast<int32_t>(static_cast<uint32_t>(speedKBps) * kBytesPerKilobyte);
    PostDuring(m_transfer,
               [=, callback = m_pCallback] { callback->OnDownloadProgress(speed, downloadedBytes, totalBytes); });
}

void GeneralFileProgressListener::OnDownloadFinished()
{
    PostDuring(m_transfer, [callback = m_pCallback] { callback->OnDownloadFinished(); });
}

void GeneralFileProgressListener::OnDownloadError(int moduleId, int errorCode, const char* /*text*/)
{
    PostDuring(m_transfer, [=, callback = m_pCallback] { callback->OnDownloadError(moduleId, errorCode); });
}
