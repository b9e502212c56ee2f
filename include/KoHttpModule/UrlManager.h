#pragma once

#include "com/Windows.h"
#include "KoHttpModule/Api.h"
#include "KoHttpModule/UrlRequest.h"
#include "KoHttpModule/UrlTask.h"

namespace UtilKo::Network
{

struct IUrlManager
{
    // Holds the callback until it has called it, once, on a thread of the HTTP module; that may be before this returns.
    // The caller frees the trace id. After a failure there is no task and no call.
    virtual HRESULT StartRequest(IUrlRequest* request, IUrlTaskCallback* callback, BSTR* traceId, IUrlTask** task) = 0;

protected:
    ~IUrlManager() = default;
};

// Keeps a URL from being requested too often. URLs are UTF-8.
struct IFrequencyManager
{
    virtual bool IsHeldBack(const char* url) = 0;
    virtual void OnRequested(const char* url) = 0;

protected:
    ~IFrequencyManager() = default;
};

struct IConnectionManager
{
    virtual bool IsConnected() = 0;

protected:
    ~IConnectionManager() = default;
};

}  // namespace UtilKo::Network

// The managers last as long as the process and may be used on any thread.
KOHTTPMODULE_API UtilKo::Network::IUrlManager& Ko_GetKoUrlManager();
KOHTTPMODULE_API UtilKo::Network::IFrequencyManager& Ko_GetKoFrequencyManager();
KOHTTPMODULE_API UtilKo::Network::IConnectionManager& Ko_GetKoConnectionManager();

// Makes the finished task of a request that is held back. Calling the callback with it is left to the caller.
KOHTTPMODULE_API HRESULT Ko_CreateFrequencyTask(UtilKo::Network::IUrlManager& manager,
                                                UtilKo::Network::IUrlRequest* request,
                                                UtilKo::Network::IUrlTaskCallback* callback,
                                                UtilKo::Network::IUrlTask** task);
