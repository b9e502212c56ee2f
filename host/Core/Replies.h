#pragma once

#include "host/Core/Api.h"
#include "host/Core/Threads.h"

#include <string>
#include <string_view>
#include <vector>

// Every asynchronous answer of the host passes through here under a label, so that a test can hold answers back and
// release them in any order. The label of an HTTP request is its URL. A pattern matches each label that contains it.
namespace host
{

// Runs the job on a reply thread, as soon as no test holds it. The job works the answer out as well as delivering it,
// so what a test scripts while a reply is held still counts.
HOST_API void PostReply(std::string label, Job job);

// Holds the matching replies that are asked for from now on.
HOST_API void HoldReplies(std::string pattern = {});

// The labels of the held replies, oldest first.
HOST_API std::vector<std::string> HeldReplies();

// Each lets one reply go, the oldest that matches or the one at a place in HeldReplies, and answers false without one.
HOST_API bool ReleaseReply(std::string_view pattern);
HOST_API bool ReleaseReplyAt(size_t index);

// Each ends all holding. The held replies go out in order, or never.
HOST_API void ReleaseReplies();
HOST_API void DropReplies();

}  // namespace host
