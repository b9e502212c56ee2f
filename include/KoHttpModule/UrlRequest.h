#pragma once

#include "com/Windows.h"
#include "KoChannelBase/Buffer.h"
#include "KoHttpModule/Api.h"
#include "KoHttpModule/Url.h"

namespace UtilKo::Network
{

enum class UrlMethod
{
    Get,
    Post,
};

// Remote configuration names these by number.
enum class UrlHTTPVersion
{
    Http1 = 1,
    Http2 = 2,
    Http3 = 3,
};

enum class UrlAsyncTaskRunType
{
    SingleConnection,
    MultiConnection,
};

// One thread fills a request in; once it is started, any thread may read it. It holds a reference on each object that
// it is given, and a getter for one that was never set answers E_FAIL and null.
struct IUrlRequest : IUnknown
{
    virtual void STDMETHODCALLTYPE SetUrl(IUrl* url) = 0;
    virtual void STDMETHODCALLTYPE SetMethod(UrlMethod method) = 0;
    virtual void STDMETHODCALLTYPE SetBody(Base::IBuffer* body) = 0;
    virtual void STDMETHODCALLTYPE AddHeader(const char* line) = 0;
    virtual void STDMETHODCALLTYPE SetContext(IUnknown* context) = 0;
    virtual void STDMETHODCALLTYPE EnableHttpDns(bool enable) = 0;
    virtual void STDMETHODCALLTYPE SetHttpVersion(UrlHTTPVersion version) = 0;
    virtual void STDMETHODCALLTYPE EnableMultiConnection(bool enable) = 0;

    virtual HRESULT STDMETHODCALLTYPE GetUrl(IUrl** url) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetContext(IUnknown** context) = 0;
    virtual UrlHTTPVersion STDMETHODCALLTYPE GetHttpVersion() = 0;
    virtual UrlAsyncTaskRunType STDMETHODCALLTYPE GetRunType() = 0;

    // True for a request that has a body.
    virtual bool STDMETHODCALLTYPE HasExtraObject() = 0;
};

}  // namespace UtilKo::Network

__CRT_UUID_DECL(UtilKo::Network::IUrlRequest, 0x15A55D6F, 0x7A35, 0x4C06, 0xBA, 0x8F, 0xE9, 0x0F, 0x4D, 0x7B, 0xC9,
                0x15)

KOHTTPMODULE_API HRESULT Ko_CreateMuatbleUrlRequest(UtilKo::Network::IUrlRequest** request);
