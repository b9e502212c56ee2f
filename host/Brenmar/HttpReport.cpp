/*
 * Appends a copy of each reported request status to the host's records; debug builds assert the
 * main thread.
 */
#include "Brenmar/HttpReport.h"

#include "host/Core/Records.h"
#include "host/Core/Threads.h"

#include <cassert>

namespace business
{

void ReportHttpCgiRequestStatus(const CgiHttpRequestStatusInfo& info)
{
    assert(host::IsOnThread(host::Thread::Main));
    host::Record([&](host::Records& records) { records.requestStatuses.push_back(info); });
}

}  // namespace business
