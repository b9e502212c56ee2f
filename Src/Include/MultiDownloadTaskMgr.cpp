#include "Include/MultiDownloadTaskMgr.h"

#include "Log/Log.h"

#include <algorithm>

using namespace UtilKo::Network;

namespace
{
// The lines of each request are named after Start and the completion that it gives the request.
constexpr wchar_t kStartFunction[] = L"CMultiDownloadTaskMgr::Start";
constexpr wchar_t kReplyFunction[] = L"CMultiDownloadTaskMgr::Start::<lambda_1>::operator ()";
}  // namespace

void CMultiDownloadTaskMgr::AddUrl(const CStringW& url, ITaskCompleteCallBack& receiver)
{
    m_mapUrls[url] = &receiver;
}

void CMultiDownloadTaskMgr::Start(IMultiDownloadTaskMgrCallBack* callback)
{
    m_pCallback = callback;
    if (m_mapUrls.empty())
        LOG_INFO(L"[%s]没有任务！");
    else
        LOG_INFO(L"[%s]task num = %d", static_cast<int>(m_mapUrls.size()));

    for (const auto& [url, receiver] : m_mapUrls)
        StartTask(url, *receiver);
    if (!IsAnyTaskPending())
        OnAllTaskComplete();
}

void CMultiDownloadTaskMgr::StartTask(const CStringW& url, ITaskCompleteCallBack& receiver)
{
    const auto onFinish = [this, attempt = m_attempts.Current(), url](IUrlTask* finished) {
        if (attempt.IsCurrent())
            OnReply(ReadReply(finished), url);
    };
    const KoUrlTaskVisitor task = KoUrlManagerProxyBindReport::BeginRequest(KoUrlRequestSimpleGenerator(url),
                                                                            CallbackScheduler::MainThread, onFinish);
    LOG_INFO_FMT_AS(kStartFunction, L"[{}]task id ={}", task.GetId());
    if (task.IsStarted())
        m_mapTasks[task.GetId()] = std::nullopt;
    else
        receiver.OnTaskComplete(false, nullptr, 0, url);
}

// A reply whose URL the run does not hold, one that comes after its run has ended for instance, is dropped: it must not
// end the next run, or end this one twice.
void CMultiDownloadTaskMgr::OnReply(const UrlReply& reply, const CStringW& url)
{
    const auto registered = m_mapUrls.find(url);
    if (registered == m_mapUrls.end())
        return;
    ITaskCompleteCallBack& receiver = *registered->second;
    if (const auto task = m_mapTasks.find(reply.taskId); task != m_mapTasks.end())
        task->second = reply.errorCode;
    if (reply.failed)
        LOG_INFO_FMT_AS(kReplyFunction, L"[{}]dwErrorCode = {}, url = {}", reply.errorCode, url);
    else
        LOG_INFO_FMT_AS(kReplyFunction, L"[{}]task id = {}", reply.taskId);

    receiver.OnTaskComplete(!reply.failed, reply.body.empty() ? nullptr : reply.body.data(), reply.body.size(), url);
    if (!IsAnyTaskPending())
        OnAllTaskComplete();
}

bool CMultiDownloadTaskMgr::IsAnyTaskPending() const
{
    return std::ranges::any_of(m_mapTasks, [](const auto& task) { return !task.second.has_value(); });
}

void CMultiDownloadTaskMgr::OnAllTaskComplete()
{
    LOG_INFO(L"[%s]task num = %d", static_cast<int>(m_mapUrls.size()));
    m_mapUrls.clear();
    m_mapTasks.clear();
    if (m_pCallback)
        m_pCallback->OnAllTaskComplete();
}
