#include "Include/UnionInfo.h"

#include "Brenmar/RemoteConfig.h"
#include "HostServices/MainThreadQueue.h"
#include "Include/UnionDataPlugin.h"
#include "Include/UnionReply.h"
#include "InternalInclude/KoDataPlugin/KoUrlManagerProxyBindReport.h"
#include "KoChannelBase/Async.h"
#include "Log/Log.h"

using namespace UtilKo::Network;

namespace Union
{

struct ParsedUnionInfo
{
    UnionInfoNodes results;
    int errorno = 0;
    CStringW errormsg;
};

namespace
{

constexpr wchar_t kUsePluginKey[] = L"pc_new_union_431_pb_request";

// The lines of an HTTP request are named after DownloadUnionInfo, its completion on the network thread and that
// completion's sequel on the main thread.
constexpr wchar_t kRequestFunction[] = L"Union::CUnionInfoDownloader::DownloadUnionInfo";
constexpr wchar_t kFinishFunction[] = L"Union::CUnionInfoDownloader::DownloadUnionInfo::<lambda_1>::operator ()";
constexpr wchar_t kAnswerFunction[] =
    L"Union::CUnionInfoDownloader::DownloadUnionInfo::<lambda_1>::operator ()::<lambda_1>::operator ()";

// A missing error number or return code counts as this one.
constexpr int kMissingCode = -1;

// A result that failed still gets its node, without fields.
ParsedUnionInfo ParseUnionInfo(std::string_view body, const UnionInfoFields& fields)
{
    LOG_INFO(L"[%s]Enter");
    const CUnionReply reply(body);
    if (!reply.IsXml())
        LOG_INFO(L"[%s]xml解析失败！");

    ParsedUnionInfo info;
    info.errorno = reply.ErrorNumber().value_or(kMissingCode);
    if (!reply.HasRoot())
        return info;
    if (info.errorno != 0)
    {
        info.errormsg = reply.ErrorText();
        LOG_INFO(L"[%s]errorno=%d,errormsg=%s", info.errorno, info.errormsg);
        return info;
    }

    for (const UnionReplyResult& result : reply.Results())
    {
        if (result.id.empty())
        {
            LOG_INFO(L"[%s]id空");
            continue;
        }
        UnionInfoNode& node = *info.results.emplace_back(std::make_shared<UnionInfoNode>());
        node.id = result.id;
        node.retcode = result.retcode.value_or(kMissingCode);
        if (node.retcode == 0)
            ParseUnionInfoFields(node, result.fields, fields);
        LOG_INFO(L"[%s]id = %s,retcode=%d", node.id, node.retcode);
    }
    return info;
}

}  // namespace

bool CUnionInfoDownloader::DownloadUnionInfo(const std::vector<CStringW>& ids, const CStringW& url,
                                             const UnionInfoFields& fields)
{
    m_vecFields = fields;
    m_vecResults.clear();
    if (!ids.empty() && business::GetRemoteConfigBoolean(kUsePluginKey, true))
        return RequestKoUnionInfo(ids, {});
    return RequestOverHttp(url);
}

bool CUnionInfoDownloader::RequestKoUnionInfo(const std::vector<CStringW>& cids, const std::vector<CStringW>& vids)
{
    LOG_INFO_FMT(L"[{}]Begin cids cnt = {}, vids cnt = {}", cids.size(), vids.size());
    auto request = CreatePluginRequest();
    if (!request)
    {
        LOG_INFO_FMT(L"[{}]spKoUnionExtraDataFillUnionInfoRequest is empty");
        return false;
    }

    request->SetCallback(this);
    int requestId = 0;
    if (!cids.empty())
        requestId = request->RequestByCids(cids, 0);
    else if (!vids.empty())
        requestId = request->RequestByVids(vids, 0);
    LOG_INFO_FMT(L"[{}]requestId={}", requestId);
    m_spPluginRequest = std::move(request);
    return requestId > 0;
}

void CUnionInfoDownloader::OnUnionExtraDataFillUnionInfoRequestFinish(int requestId, int errorCode,
                                                                      const UnionInfoNodes& results)
{
    LOG_INFO_FMT(L"[{}]MainThread requestId id={}, errorCode={}", requestId, errorCode);
    m_spAnsweredRequest = m_spPluginRequest;
    m_vecResults = results;
    m_pCallback->OnUnionInfoDownloaded(this, m_vecResults);
}

bool CUnionInfoDownloader::RequestOverHttp(const CStringW& url)
{
    LOG_INFO_FMT_AS(kRequestFunction, L"[{}]Begin id={},url={}", m_nRequestId, url);

    // This runs on the network thread, perhaps before the request's id is known, so it reads only its own copies.
    const auto onFinish = [this, attempt = m_attempts.Current(), url, fields = m_vecFields](IUrlTask* finished) {
        if (!attempt.IsCurrent())
            return;
        const UrlReply reply = ReadReply(finished);
        LOG_INFO_FMT_AS(kFinishFunction, L"[{}]Finish id=%d, url=%s");
        const auto answer = [this, attempt, url, taskId = reply.taskId, info = ParseUnionInfo(reply.body, fields)] {
            if (attempt.IsCurrent())
                OnHttpAnswer(taskId, url, info);
        };
        PostToMainThread(
            answer, [](const std::function<void()>& wakeUp) { return UtilKo::Async::MainThread::Dispatch(wakeUp); });
    };
    const KoUrlTaskVisitor task = KoUrlManagerProxyBindReport::BeginRequest(KoUrlRequestSimpleGenerator(url),
                                                                            CallbackScheduler::Immediate, onFinish);
    m_nRequestId = task.GetId();
    return task.IsStarted();
}

void CUnionInfoDownloader::OnHttpAnswer(int taskId, const CStringW& url, const ParsedUnionInfo& info)
{
    if (taskId != m_nRequestId)
    {
        LOG_INFO_FMT_AS(kFinishFunction, L"[{}]taskid={} ignore", taskId);
        return;
    }
    m_vecResults = info.results;
    LOG_INFO_FMT_AS(kAnswerFunction, L"[{}]MainThread Finish id={}, url={} errorno={} errormsg={}", taskId, url,
                    info.errorno, info.errormsg);
    m_pCallback->OnUnionInfoDownloaded(this, m_vecResults);
}

}  // namespace Union
