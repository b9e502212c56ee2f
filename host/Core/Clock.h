#pragma once

#include "com/Windows.h"
#include "host/Core/Api.h"
#include "host/Core/Threads.h"

#include <functional>
#include <vector>

// The host's repeating timers, for the main thread only. They follow real time unless a test has taken control.
namespace host
{

// Answers the timer's id, which is never 0 and never reused. A tick may start and stop any timer.
HOST_API ULONG StartTimer(UINT intervalMs, std::function<void(ULONG id)> tick);
HOST_API void StopTimer(ULONG id);

// Moves the manual clock on and ticks the timers in the order they come due, the older first when two coincide.
HOST_API void Advance(UINT milliseconds, const Job& afterEachTick = {});

// The interval of each live timer, oldest first.
HOST_API std::vector<UINT> LiveTimers();

}  // namespace host
