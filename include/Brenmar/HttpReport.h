#pragma once

#include "Brenmar/Api.h"
#include "com/String.h"
#include "KoHttpModule/UrlRequest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace business
{

// How one HTTP request went. Narrow texts are UTF-8.
struct CgiHttpRequestStatusInfo
{
    CStringW url;
    std::string serverAddress;
    std::vector<std::string> headers;
    int errorMajor = 0;
    int requestKind = 1;  // 2 when the request has an extra object.
    int statusCode = 0;
    int64_t receivedBytes = 0;
    uint64_t elapsedMs = 0;
    bool usedHttpDns = false;
    bool usedIpv6 = false;
    bool reusedConnection = false;
    bool disconnected = false;
    UtilKo::Network::UrlAsyncTaskRunType runType{};
    UtilKo::Network::UrlHTTPVersion httpVersion{};
    uint64_t connectMs = 0;
    std::string callee;
    std::string function;
    int64_t sequence = 0;
    bool usedProxy = false;
    bool redirected = false;
};

// Main thread only.
BRENMAR_API void ReportHttpCgiRequestStatus(const CgiHttpRequestStatusInfo& info);

}  // namespace business
