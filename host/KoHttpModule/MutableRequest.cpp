#include "host/KoHttpModule/MutableRequest.h"

#include "com/Handle.h"
#include "host/Core/Modules.h"
#include "KoChannelBase/Utf8String.h"

namespace UtilKo::Network
{
namespace
{
template <class T>
HRESULT CopyIfSet(const CComPtr<T>& object, T** out)
{
    if (!out)
        return E_POINTER;
    object.CopyTo(out);
    return object ? S_OK : E_FAIL;
}
}  // namespace

void CMutableRequest::SetUrl(IUrl* url)
{
    m_spUrl = url;
    const UniqueResource<char*, &KoFreeUtf8String> text(url ? url->GetText() : nullptr);
    m_request.url = text ? text.get() : "";
}

void CMutableRequest::SetMethod(UrlMethod method)
{
    m_request.method = method == UrlMethod::Post ? "POST" : "GET";
}

void CMutableRequest::SetHttpVersion(UrlHTTPVersion version)
{
    m_request.httpVersion = static_cast<int>(version);
}

HRESULT CMutableRequest::GetUrl(IUrl** url)
{
    return CopyIfSet(m_spUrl, url);
}

HRESULT CMutableRequest::GetContext(IUnknown** context)
{
    return CopyIfSet(m_spContext, context);
}

UrlHTTPVersion CMutableRequest::GetHttpVersion()
{
    return static_cast<UrlHTTPVersion>(m_request.httpVersion);
}

UrlAsyncTaskRunType CMutableRequest::GetRunType()
{
    return m_request.multiConnection ? UrlAsyncTaskRunType::MultiConnection : UrlAsyncTaskRunType::SingleConnection;
}

host::StartedRequest CMutableRequest::Describe() const
{
    host::StartedRequest request = m_request;
    if (m_spBody)
    {
        const char* data = nullptr;
        size_t size = 0;
        m_spBody->GetData(&data, &size);
        request.body.assign(data, size);
    }
    return request;
}

}  // namespace UtilKo::Network

HRESULT Ko_CreateMuatbleUrlRequest(UtilKo::Network::IUrlRequest** request)
{
    return host::HandOut(L"Ko_CreateMuatbleUrlRequest", request,
                         [] { return CComObject<UtilKo::Network::CMutableRequest>::CreateInstance(); });
}
