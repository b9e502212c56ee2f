#include "Downloader2/CacheValidation.h"

#include "com/ModulePin.h"
#include "Downloader2/CacheVerification.h"
#include "HostServices/MainThreadQueue.h"
#include "Log/Log.h"
#include "PemloxBase/System.h"
#include "TaskList/SinkConnection.h"

#include <deque>
#include <future>

namespace
{
constexpr wchar_t kRunFunction[] = L"CDownloadManager2::OnTimer::<lambda_1>::operator ()";

CComPtr<CVideoDownloader2> InternalConverter(IDispatch* task)
{
    CComPtr<CVideoDownloader2> downloader = CComPtr(task).As<CVideoDownloader2>();
    if (!downloader)
        LOG_ERROR_FMT(L"[{}]FATAL ERROR! Can not convert to CVideoDownloader2.");
    return downloader;
}

// Which task an entry is about, copied on the main thread for the run's, which never looks at a live task. The rest of
// the record stays behind: a long list would otherwise be copied whole at the start of the run.
struct TaskIdentity
{
    CStringW vid;
    CStringW formatName;

    explicit TaskIdentity(const CBaseVideoInfo& record) : vid(record.m_strVid), formatName(record.m_strFormatName) {}
};

bool IsSameVideoDownloader(const TaskIdentity& left, const TaskIdentity& right)
{
    return IsSameText(left.vid, right.vid) && IsSameText(left.formatName, right.formatName);
}

// Collects the records of the tasks that are deleted on the main thread, for another thread to take.
class DeletedDownloaderQuque final : public CDownloadMgrEvent2
{
public:
    explicit DeletedDownloaderQuque(IDownloadManager2& manager) { m_connection.Connect(&manager); }
    ~DeletedDownloaderQuque() override { m_connection.Disconnect(); }

    std::vector<TaskIdentity> Take()
    {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_vecDeleted, {});
    }

private:
    void OnDownloadDelete(IDispatch* task) override
    {
        const CComPtr<CVideoDownloader2> deleted = InternalConverter(task);
        const std::lock_guard lock(m_mutex);
        if (deleted)
            m_vecDeleted.emplace_back(deleted->Record());
    }

    CSinkConnection<CDownloadMgrEvent2, IDownloadManager2> m_connection{*this, L"DeletedDownloaderQuque",
                                                                        L"CDownloadMgrEvent2"};
    std::mutex m_mutex;
    std::vector<TaskIdentity> m_vecDeleted;
};

// Answers the run's thread once: with the snapshot that the main thread took, or with nothing when the main thread lets
// go of it without having taken one.
class CSnapshotRequest
{
public:
    using Snapshot = std::optional<CVideoDownloader2::CacheSnapshot>;

    CSnapshotRequest() = default;
    CSnapshotRequest(const CSnapshotRequest&) = delete;
    CSnapshotRequest& operator=(const CSnapshotRequest&) = delete;
    ~CSnapshotRequest()
    {
        if (!m_bAnswered)
            m_answer.set_value(std::nullopt);
    }

    std::future<Snapshot> GetAnswer() { return m_answer.get_future(); }

    void Answer(Snapshot snapshot)
    {
        m_bAnswered = true;
        m_answer.set_value(std::move(snapshot));
    }

private:
    std::promise<Snapshot> m_answer;
    bool m_bAnswered = false;
};

// Waits for the main thread to copy what the task is now. Nothing when the task has been deleted, or this module is
// freed; once the process exits, no thread but the one that ends it waits any more. The caller must hold no lock that
// the main thread may take.
CSnapshotRequest::Snapshot TakeCacheSnapshotNow(const CComPtr<CVideoDownloader2>& task)
{
    auto request = std::make_shared<CSnapshotRequest>();
    std::future<CSnapshotRequest::Snapshot> answer = request->GetAnswer();
    PostToMainThread([task, request] {
        if (task->IsDeleted())
            request->Answer(std::nullopt);
        else
            request->Answer(task->TakeCacheSnapshot());
    });
    request.reset();
    return answer.get();
}

// A run begins and ends on the main thread, so its sink comes and goes between events. It keeps itself alive.
class CCacheValidationRun : public std::enable_shared_from_this<CCacheValidationRun>
{
public:
    CCacheValidationRun(IDownloadManager2& manager, const std::vector<CComPtr<CVideoDownloader2>>& tasks)
        : m_deleted(manager)
    {
        for (const CComPtr<CVideoDownloader2>& task : tasks)
            m_work.push_back({task, TaskIdentity(task->Record())});
    }

    void Begin()
    {
        m_thread = std::thread([this] { Run(); });
        m_spSelf = shared_from_this();
        PinModule();
    }

private:
    using Context = CVideoDownloader2::ConditionVariableContext;

    struct WorkItem
    {
        CComPtr<CVideoDownloader2> task;
        TaskIdentity identity;
    };

    void Run()
    {
        LOG_INFO_FMT_AS(kRunFunction, L"[{}]Begin cache validation task.");
        base::SetThreadDescription(GetCurrentThread(), L"Cache validation caller");

        const auto context = std::make_shared<Context>();
        while (!m_work.empty())
        {
            Verify(m_work.front(), context);
            m_work.pop_front();
            RemoveDeletedDownloaders();
        }
        LOG_INFO_FMT_AS(kRunFunction, L"[{}]End cache validation task.");

        PostToMainThread([this] { End(); });
    }

    static void Verify(const WorkItem& item, const std::shared_ptr<Context>& context)
    {
        const CSnapshotRequest::Snapshot snapshot = TakeCacheSnapshotNow(item.task);
        if (!snapshot)
            return;

        std::unique_lock lock(context->mutex);
        context->notifierThreadId = 0;
        item.task->VerifyCache(*snapshot, context);
        context->ended.wait(lock, [&] { return context->notifierThreadId != 0; });

        // The notifier may still be on its way to the mutex.
        lock.unlock();
        if (context->verifier.joinable())
            context->verifier.join();
    }

    void RemoveDeletedDownloaders()
    {
        for (const TaskIdentity& deleted : m_deleted.Take())
            std::erase_if(m_work, [&](const WorkItem& item) { return IsSameVideoDownloader(item.identity, deleted); });
    }

    void End()
    {
        const std::shared_ptr<CCacheValidationRun> self = std::move(m_spSelf);
        m_thread.join();
        UnpinModuleFromMessageLoop();
    }

    DeletedDownloaderQuque m_deleted;
    std::deque<WorkItem> m_work;  // The run's thread has it to itself.
    std::thread m_thread;
    std::shared_ptr<CCacheValidationRun> m_spSelf;
};
}  // namespace

void StartCacheValidation(IDownloadManager2& manager, const std::vector<CComPtr<CVideoDownloader2>>& tasks)
{
    std::make_shared<CCacheValidationRun>(manager, tasks)->Begin();
}
