/*
 * Plays the part of the download proxy. A task is created from a transport, becomes live when
 * started and is forgotten when stopped; its bytes are moved by a CFetcher on a background thread,
 * or by nobody while a test scripts the transfer. One shared manager holds the tasks and listeners
 * under its mutex. The functions in namespace host look into that manager and post scripted events
 * as replies to the same listeners.
 */
#include "Brenmar/P2PDownloadProxy.h"

#include "com/Files.h"
#include "host/Brenmar/Cache.h"
#include "host/Brenmar/DataTransport.h"
#include "host/Brenmar/Fetcher.h"
#include "host/Control.h"
#include "host/Core/Shared.h"
#include "PemloxBase/Paths.h"

#include <atomic>
#include <future>
#include <mutex>

namespace
{
using Listener = hvdlproxy::IHVDataTransportOfflineTaskListener;

constexpr int kNoTask = -1;
constexpr int64_t kQueryFailed = -1;

// The proxy's offline tasks, from their creation until they are stopped.
class COfflineManager final : public hvdlproxy::OfflineDownloadManager, public hvdlproxy::IHVDataTransportMgr
{
public:
    OfflineDownloadManager* GetOfflineDownloadManager() override { return host::MayCreate(__func__) ? this : nullptr; }

    int CreateOfflineTask(hvdlproxy::IHVDataTransport* transport, Listener* listener) override
    {
        ++m_nHandovers;
        if (!host::MayCreate(__func__))
            return kNoTask;

        const std::lock_guard lock(m_mutex);
        m_vecListeners.push_back(listener);
        // Ids are the list's length after the insertion, so the first is 1 and the listener of id
        // N sits at index N - 1. Nothing is ever removed from the list, which keeps ids unique and
        // stopped tasks' listeners reachable.
        const auto id = static_cast<int>(m_vecListeners.size());
        // A copy, so the transport may be destroyed while the task goes on. The task does not
        // count as live until it is started.
        m_mapTasks[id].transfer = host::TransferOf(*transport);
        m_mapTasks[id].transfer.id = id;
        return id;
    }

    void StartOfflineTask(int taskId) override
    {
        host::RecordCall(__func__, taskId);
        const std::lock_guard lock(m_mutex);
        const auto found = m_mapTasks.find(taskId);
        // Marks the task as started in the same step, so a second start does nothing. The mark is
        // set even if no fetcher follows, and thus scripted transfers are live too.
        if (found == m_mapTasks.end() || std::exchange(found->second.started, true))
            return;
        if (!host::IsOn(host::kRealTransfers, !host::IsUnderControl()))
            return;

        Task& task = found->second;
        task.fetcher = std::make_shared<host::CFetcher>(task.transfer, *m_vecListeners[taskId - 1]);
        // The closure shares ownership of the fetcher, which therefore outlives its task when that
        // is stopped while Run is still waiting for a server.
        host::Post(host::Thread::Background, [fetcher = task.fetcher] { fetcher->Run(); });
    }

    void StopOfflineTask(int taskId) override
    {
        host::RecordCall(__func__, taskId);
        std::unique_lock lock(m_mutex);
        const auto stopped = m_mapTasks.extract(taskId);
        // Cancel waits for the fetcher's current step, which may be a listener that calls this
        // manager. Holding the lock meanwhile could leave both threads waiting for each other.
        lock.unlock();
        if (stopped && stopped.mapped().fetcher)
            stopped.mapped().fetcher->Cancel();
    }

    void RemoveCachedResource(int businessId, const char* playKey) override
    {
        host::RecordCall(__func__, businessId, playKey);
        // Removes the whole file and the partial one, so a later download of the key starts from
        // nothing. It is no error if either is missing.
        DeleteFileW(host::CacheFileOf(playKey).c_str());
        DeleteFileW(host::PartialFileOf(playKey).c_str());
    }

    // Measured by a reply, so that a test can hold it like any other. A reply that is dropped breaks its promise.
    int64_t GetValidCacheSize(const char* cacheFolder, int fileType, const char* playKey) override
    {
        host::RecordCall(__func__, cacheFolder, fileType, playKey);
        auto promise = std::make_shared<std::promise<int64_t>>();
        std::future<int64_t> size = promise->get_future();
        // The promise is moved into the reply so that no other owner remains here. If the reply is
        // dropped, the promise is destroyed with it and get throws; a copy kept in this function
        // would make get wait forever. The path is built beforehand, so the reply does not need
        // the caller's pointers.
        host::PostReply(std::string("/valid-size?key=") + playKey,
                        [promise = std::move(promise), file = host::CacheFileIn(FromUtf8(cacheFolder), playKey)] {
                            const bool available = host::IsAvailable(L"GetValidCacheSize");
                            promise->set_value(available ? host::SizeOfFile(file) : kQueryFailed);
                        });
        try
        {
            return size.get();
        }
        catch (const std::future_error&)
        {
            return kQueryFailed;
        }
    }

    // Visits the started tasks, oldest first, under the lock.
    void ForEachLive(const std::function<void(const host::Transfer&)>& visit)
    {
        // The mutex is not recursive, so a visitor must not call back into the manager.
        const std::lock_guard lock(m_mutex);
        for (const auto& [id, task] : m_mapTasks)
        {
            if (task.started)
                visit(task.transfer);
        }
    }

    int Handovers() const { return m_nHandovers; }

    // Throws for an id that was never handed out, which fails the test that made it up.
    Listener& ListenerOf(int taskId)
    {
        const std::lock_guard lock(m_mutex);
        // Id 0 wraps around to the largest size_t, and negative ids also become huge, so at throws
        // for them as well.
        return *m_vecListeners.at(static_cast<size_t>(taskId) - 1);
    }

private:
    struct Task
    {
        host::Transfer transfer;
        bool started = false;
        std::shared_ptr<host::CFetcher> fetcher;  // Null while a test scripts the transfer.
    };

    std::mutex m_mutex;
    // Sorted by id, which is also the order of creation.
    std::map<int, Task> m_mapTasks;
    std::vector<Listener*> m_vecListeners;  // Of every task there has been, in the order of their ids.
    std::atomic<int> m_nHandovers = 0;      // Of listeners, also with the tasks that were refused.
};

COfflineManager& Manager()
{
    return host::Shared<COfflineManager>();
}

void CallListener(int id, const std::function<void(Listener&)>& call, const std::string& detail = {})
{
    // The listener is looked up before the reply is posted, so an unknown id throws in the caller
    // and not on a reply thread. With id 3 and a speed of 50 the label is
    // "/transfer?id=3&speed=50".
    host::PostReply("/transfer?id=" + std::to_string(id) + detail,
                    [call, &listener = Manager().ListenerOf(id)] { call(listener); });
}
}  // namespace

namespace business
{

bool LoadP2PDownloadProxyLibrary(const char* instanceName)
{
    host::RecordCall(__func__, instanceName);
    return true;
}

bool StartP2PDownloadProxy(int mode)
{
    host::RecordCall(__func__, mode);
    // Succeeds only if the cache folder exists or can be created.
    return base::CreateAllDirectory(host::GetFolder(host::kCacheFolder));
}

hvdlproxy::IHVDataTransportFactory* GetP2PDownloadInternalFactory()
{
    return host::MayCreate(__func__) ? &host::DataTransportFactory() : nullptr;
}

hvdlproxy::IHVDataTransportMgr* GetP2PDownloadInternalTransportMgr()
{
    return host::MayCreate(__func__) ? &Manager() : nullptr;
}

}  // namespace business

namespace host
{

std::vector<Transfer> LiveTransfers()
{
    std::vector<Transfer> transfers;
    Manager().ForEachLive([&](const Transfer& transfer) { transfers.push_back(transfer); });
    return transfers;
}

int ListenerHandovers()
{
    return Manager().Handovers();
}

int FindTransfer(std::string_view playKey)
{
    int id = 0;
    Manager().ForEachLive([&](const Transfer& transfer) {
        // Later matches overwrite earlier ones, and ids ascend: if 2 and 5 have the same key, the
        // result is 5.
        if (transfer.PlayKey() == playKey)
            id = transfer.id;
    });
    return id;
}

void ReportProgress(int id, const Progress& progress)
{
    // Captures copies, because the reply may run after this function has returned.
    const auto report = [id, progress](Listener& listener) {
        listener.OnDownloadProgressUpdate(id, progress.mediaTimeMs, progress.speedKBps, progress.downloaded,
                                          progress.total, "");
    };
    CallListener(id, report, "&speed=" + std::to_string(progress.speedKBps));
}

void FinishTransfer(int id)
{
    CallListener(id, [id](Listener& listener) { listener.OnDownloadFinished(id); });
}

void FailTransfer(int id, int module, int code)
{
    CallListener(id, [=](Listener& listener) { listener.OnDownloadError(id, module, code, "scripted failure"); });
}

void DeliverTransfer(int id, std::string_view bytes)
{
    CStringW destination;
    // Only the path is taken under the lock. Writing and reporting have to wait until the visit is
    // over, since ReportProgress locks the same mutex to find the listener.
    Manager().ForEachLive([&](const Transfer& transfer) {
        if (transfer.id == id)
            destination = DestinationOf(transfer);
    });
    base::CreateAllDirectory(GetFolderOf(destination));
    if (WriteWholeFile(destination, bytes) != ERROR_SUCCESS)
        throw std::runtime_error("the transfer is not live, or its file cannot be written");

    // Posted before the finish, after the file is in place. The speed stays 0, so the progress
    // label ends in "&speed=0".
    ReportProgress(id, {.downloaded = std::ssize(bytes), .total = std::ssize(bytes)});
    FinishTransfer(id);
}

}  // namespace host
