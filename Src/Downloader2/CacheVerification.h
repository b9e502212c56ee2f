#pragma once

#include "Downloader2/VideoDownloader2.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// What other threads may know of a task, copied on the main thread.
struct CVideoDownloader2::CacheSnapshot
{
    // How many of the cached bytes the proxy finds valid, or a negative value when it cannot tell; nothing without a
    // proxy. It may read the disk at length. `function` is the name under which it logs.
    std::optional<int64_t> QueryValidSize(const wchar_t* function) const;

    bool IsBroken(uint64_t validSize) const
    {
        return validSize < record.m_ullFileSize || (realSizeOptimize && validSize < realSize);
    }

    CBaseVideoInfo record;
    DOWNLOAD_STATUS status;
    uint64_t realSize;
    bool realSizeOptimize;
    hvdlproxy::OfflineDownloadManager* offlineManager;
    Attempt run;
};

// How a verification tells the validation run, whose thread makes this, that it has ended.
struct CVideoDownloader2::ConditionVariableContext
{
    // Everything that carries one verification on shares its notifier. The last to let go wakes the run.
    class AutoNotifier
    {
    public:
        explicit AutoNotifier(std::shared_ptr<ConditionVariableContext> context) : m_spContext(std::move(context)) {}
        AutoNotifier(const AutoNotifier&) = delete;
        AutoNotifier& operator=(const AutoNotifier&) = delete;
        ~AutoNotifier();

    private:
        const std::shared_ptr<ConditionVariableContext> m_spContext;
    };

    std::mutex mutex;
    std::condition_variable ended;
    const DWORD ownerThreadId = GetCurrentThreadId();
    std::atomic<DWORD> notifierThreadId = 0;

    // Started by a holder of the notifier and joined by the run, so that no thread outlives the run.
    std::thread verifier;
};
