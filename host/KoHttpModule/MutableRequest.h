#pragma once

#include "com/Object.h"
#include "host/Core/Records.h"
#include "KoHttpModule/UrlRequest.h"

namespace UtilKo::Network
{

// The only kind of request there is. WinHTTP has no use for the network options, so they are merely recorded.
class CMutableRequest : public IUrlRequest, public CComObjectRootEx
{
public:
    COM_MAP(IUrlRequest);

    void STDMETHODCALLTYPE SetUrl(IUrl* url) override;
    void STDMETHODCALLTYPE SetMethod(UrlMethod method) override;
    void STDMETHODCALLTYPE SetBody(Base::IBuffer* body) override { m_spBody = body; }
    void STDMETHODCALLTYPE AddHeader(const char* line) override { m_request.headers.emplace_back(line ? line : ""); }
    void STDMETHODCALLTYPE SetContext(IUnknown* context) override { m_spContext = context; }
    void STDMETHODCALLTYPE EnableHttpDns(bool enable) override { m_request.httpDns = enable; }
    void STDMETHODCALLTYPE SetHttpVersion(UrlHTTPVersion version) override;
    void STDMETHODCALLTYPE EnableMultiConnection(bool enable) override { m_request.multiConnection = enable; }

    HRESULT STDMETHODCALLTYPE GetUrl(IUrl** url) override;
    HRESULT STDMETHODCALLTYPE GetContext(IUnknown** context) override;
    UrlHTTPVersion STDMETHODCALLTYPE GetHttpVersion() override;
    UrlAsyncTaskRunType STDMETHODCALLTYPE GetRunType() override;
    bool STDMETHODCALLTYPE HasExtraObject() override { return static_cast<bool>(m_spBody); }

    // The request as it stands, body included.
    host::StartedRequest Describe() const;

private:
    host::StartedRequest m_request;
    CComPtr<IUrl> m_spUrl;
    CComPtr<Base::IBuffer> m_spBody;
    CComPtr<IUnknown> m_spContext;
};

}  // namespace UtilKo::Network
