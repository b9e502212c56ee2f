#include "KoHttpModule/UrlManager.h"

#include "host/Core/Replies.h"
#include "host/Core/Settings.h"
#include "host/KoHttpModule/MutableRequest.h"

#include <atomic>

#include <winhttp.h>

namespace UtilKo::Network
{
namespace
{
std::atomic<int> g_lastTaskId;

UrlError GetError(const host::HttpReply& reply)
{
    if (reply.error != ERROR_SUCCESS)
        return {kUrlErrorTransport, static_cast<int>(reply.error)};
    if (reply.status < HTTP_STATUS_OK || reply.status >= HTTP_STATUS_AMBIGUOUS)
        return {kUrlErrorStatus, reply.status};
    return {};
}

class CUrlTask : public IUrlTask, public CComObjectRootEx
{
public:
    COM_MAP(IUrlTask);

    int STDMETHODCALLTYPE GetId() override { return m_nId; }
    const UrlTaskResult& STDMETHODCALLTYPE GetResult() override { return m_result; }

    HRESULT STDMETHODCALLTYPE GetRequest(IUrlRequest** request) override
    {
        if (!request)
            return E_POINTER;
        m_spRequest.CopyTo(request);
        return S_OK;
    }

    void Finish(host::HttpReply reply)
    {
        m_result.error = GetError(reply);
        m_result.status = reply.status;
        m_result.receivedBytes = std::ssize(reply.body);
        m_result.headers = std::move(reply.headers);
        m_result.body = std::move(reply.body);
    }

    void HoldBack() { m_result.error.major = kUrlErrorHeldBack; }

protected:
    CUrlTask(IUrlRequest* request, int id) : m_nId(id), m_spRequest(request) {}

private:
    const int m_nId;
    const CComPtr<IUrlRequest> m_spRequest;
    UrlTaskResult m_result;
};

class CUrlManager final : public IUrlManager
{
public:
    HRESULT StartRequest(IUrlRequest* request, IUrlTaskCallback* callback, BSTR* traceId, IUrlTask** task) override
    {
        if (!request || !callback || !traceId || !task)
            return E_POINTER;
        *traceId = nullptr;
        *task = nullptr;

        const host::StartedRequest described = static_cast<CMutableRequest*>(request)->Describe();
        if (host::MatchesList(host::kRefusedUrls, described.url))
            return E_FAIL;
        host::Record([&](host::Records& records) { records.requests.push_back(described); });

        // A host's module need not tell its tasks apart by id.
        const int id = host::MatchesList(host::kSharedIdUrls, described.url) ? 0 : ++g_lastTaskId;
        const CComPtr<CUrlTask> started = CComObject<CUrlTask>::CreateInstance(request, id);
        host::PostReply(described.url, [described, started, receiver = CComPtr(callback)] {
            started->Finish(host::Fetch(described));
            receiver->OnFinish(started.Get());
        });
        started.CopyTo(task);
        return CopyToBstr(std::to_wstring(started->GetId()), traceId);
    }
};

class CFrequencyManager final : public IFrequencyManager
{
public:
    bool IsHeldBack(const char* url) override { return host::MatchesList(host::kHeldBackUrls, url); }
    void OnRequested(const char* url) override { host::RecordCall("OnRequested", url); }
};

class CConnectionManager final : public IConnectionManager
{
public:
    bool IsConnected() override { return host::IsOn(host::kOnline); }
};
}  // namespace
}  // namespace UtilKo::Network

using namespace UtilKo::Network;

IUrlManager& Ko_GetKoUrlManager()
{
    static CUrlManager manager;
    return manager;
}

IFrequencyManager& Ko_GetKoFrequencyManager()
{
    static CFrequencyManager manager;
    return manager;
}

IConnectionManager& Ko_GetKoConnectionManager()
{
    static CConnectionManager manager;
    return manager;
}

HRESULT Ko_CreateFrequencyTask(IUrlManager& /*manager*/, IUrlRequest* request, IUrlTaskCallback* /*callback*/,
                               IUrlTask** task)
{
    if (!request || !task)
        return E_POINTER;
    const CComPtr<CUrlTask> heldBack = CComObject<CUrlTask>::CreateInstance(request, ++g_lastTaskId);
    heldBack->HoldBack();
    heldBack.CopyTo(task);
    return S_OK;
}
