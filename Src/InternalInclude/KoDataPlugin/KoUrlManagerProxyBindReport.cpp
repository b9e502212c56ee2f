#include "InternalInclude/KoDataPlugin/KoUrlManagerProxyBindReport.h"

#include "Brenmar/HttpPolicy.h"
#include "Brenmar/HttpReport.h"
#include "HostServices/JsonPropertyBag.h"
#include "KoHttpModule/UrlManager.h"
#include "Log/Log.h"

#include <algorithm>

namespace UtilKo::Network
{
namespace
{
constexpr int kStatusOk = 200;
constexpr int kPlainRequest = 1;
constexpr int kRequestWithExtraObject = 2;

void ReportCgiRequestInfo(const CComPtr<IUrlRequest>& request, const UrlTaskResult& result, uint64_t elapsedMs,
                          const std::string& callee, const std::string& function)
{
    const business::CgiHttpRequestStatusInfo info{
        .url = FromCodePage(GetRequestUrl(*request), CP_THREAD_ACP),
        .serverAddress = result.serverAddress,
        .headers = result.headers,
        .errorMajor = result.error.major,
        .requestKind = request->HasExtraObject() ? kRequestWithExtraObject : kPlainRequest,
        .statusCode = result.error.major != 0 ? result.error.other : kStatusOk,
        .receivedBytes = result.receivedBytes,
        .elapsedMs = elapsedMs,
        .usedHttpDns = result.usedHttpDns,
        .usedIpv6 = result.usedIpv6,
        .reusedConnection = result.reusedConnection,
        .disconnected = !Ko_GetKoConnectionManager().IsConnected(),
        .runType = request->GetRunType(),
        .httpVersion = request->GetHttpVersion(),
        .connectMs = result.connectMs,
        .callee = callee,
        .function = function,
        .usedProxy = result.usedProxy,
        .redirected = result.redirected,
    };
    // The request holds objects of this module, and so keeps it loaded until the report has run.
    DispatchTo(CallbackScheduler::MainThread, [info, request] { business::ReportHttpCgiRequestStatus(info); });
}

std::string HeaderName(const std::string& line)
{
    return line.substr(0, line.find_first_of(":="));
}

bool CarriesCredential(const std::string& line)
{
    const CStringW name = ToLower(FromUtf8(HeaderName(line)));
    const auto hasSameName = [&](const std::string& other) {
        return EqualsIgnoreCase(name, FromUtf8(HeaderName(other)));
    };
    return name.find(L"cookie") != CStringW::npos || name.find(L"authorization") != CStringW::npos ||
           std::ranges::any_of(business::GetUsKeyHeader(), hasSameName);
}

CComBSTR DescribeHeaders(const std::vector<std::string>& lines)
{
    JsonPropertyBag bag;
    std::vector<std::string>& shown = bag.m_mapStringList["header"];
    for (const std::string& line : lines)
        shown.push_back(CarriesCredential(line) ? HeaderName(line) : line);
    return bag.ToJsonBSTR();
}
}  // namespace

KoUrlTaskVisitor KoUrlManagerProxyBindReport::BeginRequest(const KoUrlRequestSimpleGenerator& request,
                                                           CallbackScheduler scheduler, UrlCompletion callback,
                                                           const std::string& callee, const std::string& function)
{
    auto completion = [deliver = std::move(callback), begin = GetTickCount64(), callee, function](IUrlTask* task) {
        const UrlTaskResult& result = task->GetResult();
        if (CComPtr<IUrlRequest> finished; SUCCEEDED(task->GetRequest(finished.Put())) && finished)
        {
            ReportCgiRequestInfo(finished, result, GetTickCount64() - begin, callee, function);
            if (result.error.major != 0)
                LOG_INFO_FMT(L"[{}]url={}, errcode.major={},errcode.other={}, header={} ", GetRequestUrl(*finished),
                             result.error.major, result.error.other, DescribeHeaders(result.headers));
        }
        deliver(task);
    };
    return KoUrlManagerProxy::BeginRequest(request, scheduler, std::move(completion));
}

UrlReply ReadReply(IUrlTask* task)
{
    const UrlTaskResult& result = task->GetResult();
    return {task->GetId(), result.error.major != 0 || result.status <= 0, result.error.other, result.status,
            result.body};
}

}  // namespace UtilKo::Network
