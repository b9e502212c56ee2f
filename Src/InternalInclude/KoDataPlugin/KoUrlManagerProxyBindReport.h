#pragma once

#include "InternalInclude/KoDataPlugin/KoUrlManagerProxy.h"
#include "InternalInclude/KoDataPlugin/KoUrlRequestSimpleGenerator.h"

#include <string>

namespace UtilKo::Network
{

// The one entry of every HTTP request. Around the caller's callback it reports how the request went to the business
// library, and logs a failure.
//
//     KoUrlRequestSimpleGenerator request(url);
//     request.AddHeader("Content-Type: application/json");
//     KoUrlManagerProxyBindReport::BeginRequest(request, CallbackScheduler::MainThread,
//                                               [self](IUrlTask* task) { self->OnReply(ReadReply(task)); });
class KoUrlManagerProxyBindReport
{
public:
    // The callback runs exactly once if the visitor says that a task was started, and otherwise never. The two names
    // only go into the report.
    static KoUrlTaskVisitor BeginRequest(const KoUrlRequestSimpleGenerator& request, CallbackScheduler scheduler,
                                         UrlCompletion callback, const std::string& callee = {},
                                         const std::string& function = {});
};

// What callers want of a finished task, as a value that may go to any thread.
struct UrlReply
{
    int taskId = 0;
    bool failed = false;  // There was an error, or no server answered.
    int errorCode = 0;    // The system's error or the HTTP status of a failure.
    int status = 0;
    std::string body;  // A failed request may have one too.
};

UrlReply ReadReply(IUrlTask* task);

}  // namespace UtilKo::Network
