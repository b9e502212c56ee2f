#pragma once

#include "host/Core/Api.h"

#include <chrono>
#include <functional>

namespace host
{

using Job = std::function<void()>;

enum class Thread
{
    Main,        // The one that loaded the host. It runs its jobs when it pumps messages.
    Work,        // One thread.
    Reply,       // A few threads, for short jobs.
    Background,  // As many threads as there are jobs, for long ones.
};

// Queues a job, which counts as outstanding until it has run and been destroyed. False when it is refused.
HOST_API bool Post(Thread thread, Job job);

// Whether the caller is the main thread, or is running a job of one of the others.
HOST_API bool IsOnThread(Thread thread);

// No job is running, and none is queued for a thread that is not held. Threads that the host did not start are unknown.
HOST_API bool IsIdle();

// Far longer than anything takes, even on a loaded machine.
inline constexpr std::chrono::milliseconds kPatience = std::chrono::minutes(2);

// Pumps the main thread, which must be the caller, until no message waits and the condition holds. False when the
// time runs out first.
[[nodiscard]] HOST_API bool PumpUntil(const std::function<bool()>& condition,
                                      std::chrono::milliseconds limit = kPatience);

// Pumps until the host is idle.
[[nodiscard]] HOST_API bool Settle();

// A held thread accepts jobs but starts none until it is resumed.
HOST_API void HoldThread(Thread thread);
HOST_API void ResumeThread(Thread thread);

HOST_API void RefusePosts(Thread thread, bool refuse = true);

}  // namespace host
