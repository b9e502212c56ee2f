#include "Downloader2/VideoDownloader2.h"

#include "Brenmar/DownloadConfig.h"
#include "com/Files.h"
#include "Downloader2/CacheVerification.h"
#include "Downloader2/DownloadManager2.h"
#include "Downloader2/ErrorMessages.h"
#include "Downloader2/PlaybackInfo.h"
#include "HostServices/MainThreadQueue.h"
#include "HostServices/SiblingModules.h"
#include "HostServices/ThreadDispatcher.h"
#include "Log/Log.h"
#include "zel_utils.pb.h"
#include "zel_vinfo.pb.h"

#include <algorithm>

namespace
{
// The task that the running manager lists under a record's vid and format; null when there is none.
CComPtr<IVideoDownloader2> FindVideoDownloader(const CBaseVideoInfo& record)
{
    CComPtr<IVideoDownloader2> task;
    const CComBSTR vid(record.m_strVid);
    const CComBSTR formatName(record.m_strFormatName);
    const auto manager =
        FileCoCreateInstance<IDownloadManager2>(GetModulePath(GetCurrentModule()).c_str(), CLSID_DownloadManager2);
    if (!manager)
        LOG_INFO_FMT(L"[{}]!spDownloadManager2");
    else if (FAILED(manager->GetVideoDownloader2(vid.Get(), formatName.Get(), task.Put())))
        LOG_INFO_FMT(L"[{}]Downloader not found. vid = {}. format = {}", vid, formatName);
    return task;
}
}  // namespace

// One verification under way. It lasts as long as any copy of this.
struct CVideoDownloader2::Verification
{
    std::shared_ptr<ConditionVariableContext> context;
    std::shared_ptr<ConditionVariableContext::AutoNotifier> notifier;
};

CVideoDownloader2::ConditionVariableContext::AutoNotifier::~AutoNotifier()
{
    LOG_INFO_FMT(L"[{}]Enter!");
    m_spContext->notifierThreadId = GetCurrentThreadId();
    if (GetCurrentThreadId() == m_spContext->ownerThreadId)
    {
        LOG_INFO_FMT(L"[{}]Same thread!");
        return;
    }
    const std::lock_guard lock(m_spContext->mutex);
    m_spContext->ended.notify_all();
}

std::optional<int64_t> CVideoDownloader2::CacheSnapshot::QueryValidSize(const wchar_t* function) const
{
    if (!offlineManager)
    {
        LOG_ERROR_FMT_AS(function, L"[{}]Offline task manager is null!");
        return std::nullopt;
    }
    return offlineManager->GetValidCacheSize(ToUtf8(business::GetVODCacheDir()).c_str(), record.ProxyFileType(),
                                             ToUtf8(record.m_strPlayKey).c_str());
}

CVideoDownloader2::CacheSnapshot CVideoDownloader2::TakeCacheSnapshot()
{
    AssertMainThread();
    return {Record(), m_status, m_ullRealSize, m_bRealSizeOptimize, m_pOfflineManager, m_runs.Current()};
}

void CVideoDownloader2::VerifyCache(const CacheSnapshot& snapshot,
                                    const std::shared_ptr<ConditionVariableContext>& context)
{
    const Verification verification{context, std::make_shared<ConditionVariableContext::AutoNotifier>(context)};
    if (snapshot.record.m_bPxv)
    {
        LOG_INFO_FMT(L"[{}]Ignore pxv file.");
        return;
    }
    if (!snapshot.record.m_strPlayKey.empty())
    {
        VerifyCacheImpl(snapshot, verification);
        return;
    }

    const auto handle = [self = CComPtr(this), run = snapshot.run, verification](const VinfoResult& result) {
        self->HandleVerifyVinfoResult(result, run, verification);
    };
    if (!RequestVinfo(snapshot.record, handle))
        LOG_ERROR_FMT(L"[{}]Can not request vinfo.");
}

// On the business library's thread.
void CVideoDownloader2::HandleVerifyVinfoResult(const VinfoResult& result, const Attempt& run,
                                                const Verification& verification)
{
    if (const auto* error = get_if<ZelProto::ErrorInfo>(&result))
    {
        LOG_ERROR_FMT(L"[{}]Request vinfo for cache failed. Error = {}.{}.{}", error->error_module(),
                      error->error_code(), error->sub_error_code());
        return;
    }

    const auto* received = get_if<ZelProto::VodVideoInfo>(&result);
    if (!received)
    {
        LOG_ERROR_FMT(L"[{}]Parse failed.");
        return;
    }

    PostIfCurrent(run, [this, info = *received, verification] {
        // A start that was under way when the snapshot was taken may have brought its own information since.
        if (Record().m_strPlayKey.empty())
            ResolveVInfo(info, *m_spBaseVideoInfo);
        VerifyCacheImpl(TakeCacheSnapshot(), verification);
    });
}

// On the run's thread or the main one.
void CVideoDownloader2::VerifyCacheImpl(const CacheSnapshot& snapshot, const Verification& verification)
{
    if (snapshot.status != DOWNLOAD_STATUS_COMPLETED)
    {
        LOG_ERROR_FMT(L"[{}]Download status = {}, return!", snapshot.status);
        return;
    }
    verification.context->verifier =
        std::thread([self = CComPtr(this), snapshot, verification] { self->CheckValidSize(snapshot); });
}

// On a thread of its own.
void CVideoDownloader2::CheckValidSize(const CacheSnapshot& snapshot)
{
    constexpr wchar_t kFunction[] = L"CVideoDownloader2::VerifyCacheImpl::<lambda_1>::operator ()";
    const std::optional<int64_t> validSize = snapshot.QueryValidSize(kFunction);
    if (!validSize)
        return;

    const CStringW& keyId = snapshot.record.m_strKeyId;
    const uint64_t required = snapshot.record.m_ullFileSize;
    if (*validSize < 0)
    {
        LOG_INFO_FMT_AS(kFunction, L"[{}]Cache verify FAILED. kid = {}. Valid size = {}. Required size = {}.", keyId,
                        *validSize, required);
        return;
    }

    LOG_INFO_FMT_AS(kFunction, L"[{}]pc_download_real_file_size_optimize:{} realSize:{}", snapshot.realSizeOptimize,
                    snapshot.realSize);
    if (!snapshot.IsBroken(*validSize))
    {
        LOG_INFO_FMT_AS(kFunction, L"[{}]Valid size = {}. requiredSize = {}.", *validSize, required);
        return;
    }

    LOG_INFO_FMT_AS(kFunction, L"[{}]Cache is broken. kid = {}. Valid size = {}. Required size = {}.", keyId,
                    *validSize, required);
    PostToMainThread([self = CComPtr(this), run = snapshot.run, size = *validSize] { self->OnCacheBroken(size, run); });
}

void CVideoDownloader2::OnCacheBroken(uint64_t validSize, const Attempt& run)
{
    AssertMainThread();
    if (!IsSameComObject(FindVideoDownloader(Record()).Get(), this) || !run.IsCurrent())
        return;

    m_attempts.Retire();
    m_ullDownloadSize = m_spBaseVideoInfo->m_ullDownloadSize = validSize;
    m_status = DOWNLOAD_STATUS_FAILED;
    m_errorCode = VIDEO_DOWNLOAD_ERROR_FILE_DELETED;
    m_strErrorMessage = kBrokenCacheMessage;
    AnnounceStop();
}

void CVideoDownloader2::OnSaveRealFileSize()
{
    LOG_INFO_FMT(L"[{}]pc_download_real_file_size_optimize:{}", m_bRealSizeOptimize);
    if (!m_bRealSizeOptimize)
        return;

    // Without it the task stays as it was: the real size only sharpens a later check of the cache.
    const bool posted =
        PostWorkTask([this, self = CComPtr(this), snapshot = TakeCacheSnapshot(), attempt = m_attempts.Current()] {
            const std::optional<int64_t> validSize =
                snapshot.QueryValidSize(L"CVideoDownloader2::OnSaveRealFileSize::<lambda_1>::operator ()");
            if (!validSize)
                return;
            PostIfCurrent(attempt, [this, realSize = std::max<int64_t>(*validSize, 0)] {
                m_ullRealSize = realSize;
                m_spManager->AsynSaveDownloadList();
            });
        });
    if (!posted)
        LOG_ERROR_FMT(L"[{}]The host refused the query of the real size. kid = {}.", Record().m_strKeyId);
}
