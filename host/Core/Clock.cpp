#include "host/Core/Clock.h"

#include "host/Control.h"
#include "host/Core/Internal.h"

#include <algorithm>
#include <cassert>
#include <map>

namespace host
{
namespace
{
struct Timer
{
    UINT interval;
    uint64_t due;  // On the manual clock.
    Job tick;
};

struct Clock
{
    uint64_t now = 0;
    ULONG lastId = 0;
    std::map<ULONG, Timer> timers;
};

Clock& TheClock()
{
    assert(IsOnThread(Thread::Main));
    return Shared<Clock>();
}

void Tick(Timer& timer)
{
    timer.due += timer.interval;
    const Job tick = timer.tick;  // It may stop its own timer.
    tick();
}

void CALLBACK OnSystemTimer(HWND /*window*/, UINT /*message*/, UINT_PTR id, DWORD /*time*/)
{
    Clock& clock = TheClock();
    if (const auto timer = clock.timers.find(static_cast<ULONG>(id)); timer != clock.timers.end())
        Tick(timer->second);
}

Timer* FindNextDue(uint64_t until)
{
    auto& timers = TheClock().timers;
    const auto next = std::ranges::min_element(timers, {}, [](const auto& entry) { return entry.second.due; });
    return next != timers.end() && next->second.due <= until ? &next->second : nullptr;
}
}  // namespace

ULONG StartTimer(UINT intervalMs, std::function<void(ULONG id)> tick)
{
    Clock& clock = TheClock();
    const ULONG id = ++clock.lastId;
    const UINT interval = std::max<UINT>(intervalMs, USER_TIMER_MINIMUM);
    clock.timers.emplace(id, Timer{interval, clock.now + interval, std::bind_front(std::move(tick), id)});
    if (!IsUnderControl())
        SetTimer(MainWindow(), id, interval, OnSystemTimer);
    return id;
}

void StopTimer(ULONG id)
{
    if (TheClock().timers.erase(id) && !IsUnderControl())
        KillTimer(MainWindow(), id);
}

void Advance(UINT milliseconds, const Job& afterEachTick)
{
    Clock& clock = TheClock();
    const uint64_t end = clock.now + milliseconds;
    while (Timer* timer = FindNextDue(end))
    {
        clock.now = timer->due;
        Tick(*timer);
        if (afterEachTick)
            afterEachTick();
    }
    clock.now = end;
}

std::vector<UINT> LiveTimers()
{
    const auto& timers = TheClock().timers;
    std::vector<UINT> intervals(timers.size());
    std::ranges::transform(timers, intervals.begin(), [](const auto& entry) { return entry.second.interval; });
    return intervals;
}

void ResetClock()
{
    TheClock().timers.clear();
}

}  // namespace host
