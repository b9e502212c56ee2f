#pragma once

#include "com/String.h"
#include "HostServices/Attempt.h"
#include "InternalInclude/KoDataPlugin/KoUrlManagerProxyBindReport.h"

#include <map>
#include <optional>

struct ITaskCompleteCallBack
{
    // A failed request may still have a body. Without one, `data` is null.
    virtual void OnTaskComplete(bool ok, const char* data, size_t length, const CStringW& url) = 0;

protected:
    ~ITaskCompleteCallBack() = default;
};

struct IMultiDownloadTaskMgrCallBack
{
    // The owner may register and start the next run from here.
    virtual void OnAllTaskComplete() = 0;

protected:
    ~IMultiDownloadTaskMgrCallBack() = default;
};

// Runs a set of HTTP requests as one unit: each reply goes to its URL's receiver as it arrives, and the owner hears
// once when all have. It is used, and answers, on the main thread. Destroying it drops the outstanding replies.
class CMultiDownloadTaskMgr
{
public:
    // For the next run. A URL is requested once, for the receiver that registered it last.
    void AddUrl(const CStringW& url, ITaskCompleteCallBack& receiver);

    // A request that cannot be started is answered with failure at once. When that leaves nothing to wait for, the run
    // ends before this returns.
    void Start(IMultiDownloadTaskMgrCallBack* callback);

private:
    void StartTask(const CStringW& url, ITaskCompleteCallBack& receiver);
    void OnReply(const UtilKo::Network::UrlReply& reply, const CStringW& url);
    bool IsAnyTaskPending() const;
    void OnAllTaskComplete();

    IMultiDownloadTaskMgrCallBack* m_pCallback = nullptr;
    CAttempts m_attempts;
    std::map<CStringW, ITaskCompleteCallBack*> m_mapUrls;
    std::map<int, std::optional<int>> m_mapTasks;  // By task id: the reply's error code, once it has come.
};
