#pragma once

#include "com/Windows.h"
#include "KoHttpModule/UrlRequest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace UtilKo::Network
{

inline constexpr int kUrlErrorTransport = 1;  // The other code is the system's error.
inline constexpr int kUrlErrorStatus = 2;     // The other code is the HTTP status.
inline constexpr int kUrlErrorHeldBack = 3;

struct UrlError
{
    int major = 0;  // 0 when the request succeeded.
    int other = 0;
};

// Texts are UTF-8. A failed request may still have a body.
struct UrlTaskResult
{
    UrlError error;
    int status = 0;  // 0 when no server answered.
    std::vector<std::string> headers;
    std::string body;

    std::string serverAddress;
    int64_t receivedBytes = 0;
    uint64_t connectMs = 0;
    bool usedHttpDns = false;
    bool usedIpv6 = false;
    bool reusedConnection = false;
    bool usedProxy = false;
    bool redirected = false;
};

// A started request, usable on any thread. Releasing it does not cancel the request.
struct IUrlTask : IUnknown
{
    // Above 0 and unique in the process.
    virtual int STDMETHODCALLTYPE GetId() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRequest(IUrlRequest** request) = 0;

    // Only for a finished task. The result lasts as long as the task.
    virtual const UrlTaskResult& STDMETHODCALLTYPE GetResult() = 0;
};

struct IUrlTaskCallback : IUnknown
{
    virtual void STDMETHODCALLTYPE OnFinish(IUrlTask* task) = 0;
};

}  // namespace UtilKo::Network

__CRT_UUID_DECL(UtilKo::Network::IUrlTask, 0x9D46299B, 0x7F91, 0x41EE, 0xB0, 0xB1, 0xE8, 0x1C, 0xB2, 0x2D, 0xAD, 0x6D)
__CRT_UUID_DECL(UtilKo::Network::IUrlTaskCallback, 0x2D2E8513, 0xD037, 0x4D61, 0x9D, 0x5D, 0x22, 0x16, 0x4D, 0x09, 0x27,
                0xF2)
