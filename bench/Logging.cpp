#include "bench/Allocations.h"
#include "bench/Stage.h"
#include "Log/Log.h"

#include <benchmark/benchmark.h>

// The product's log is linked into this program, so that its allocations are among those counted.
namespace
{
void LogOneLine(const CStringW& vid)
{
    LOG_INFO(L"[%s]Enter！bstrVID=%s,bstrFormatName=%s", vid, L"hd");
}

// Answers how many allocations the calls made.
size_t LogRepeatedly(benchmark::State& state, bool on)
{
    const CStage stage;
    const CStringW vid = VidAt(0);
    OpenLogManager(on, nullptr);
    if ((InitLogModule() != 0) != on)
        state.SkipWithError("The log does not follow its switch.");

    size_t allocations = 0;
    for ([[maybe_unused]] const auto iteration : state)
    {
        const size_t before = AllocationCount();
        LogOneLine(vid);
        allocations += AllocationCount() - before;
    }
    return allocations;
}

// The stand-in drops the line instead of storing it, which only makes the reference harder to beat.
void WrittenLogLine(benchmark::State& state)
{
    if (LogRepeatedly(state, true) == 0)
        state.SkipWithError("Allocations are not being counted.");
}
PEMLOX_BENCHMARK(WrittenLogLine)->Iterations(IterationsOf(5'000));

void LogCallWhileOff(benchmark::State& state)
{
    state.counters["Allocations"] = static_cast<double>(LogRepeatedly(state, false));
}
PEMLOX_BENCHMARK(LogCallWhileOff)->Iterations(IterationsOf(5'000'000));
}  // namespace
