#include "bench/Stage.h"
#include "host/Brenmar/Control.h"
#include "host/Control.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// Work whose cost must not depend on how long the list is. The argument is that length.
namespace
{
constexpr int kTickMs = 1000;
constexpr int64_t kVideoSize = 1'000'000;
constexpr int64_t kSoughtVideos = 100;

// The time is that of one task of a single call. The host's threads wait, so that only the main thread's work counts.
void AddTask(benchmark::State& state)
{
    const CComBSTR format(L"hd");
    std::vector<CComBSTR> vids;
    std::vector<tagDOWN_TASK> records;
    for (int64_t position = 0; position < state.range(); ++position)
    {
        BSTR vid = vids.emplace_back(VidAt(position)).Get();
        records.push_back({nullptr, nullptr, vid, vid, format.Get(), nullptr, 0});
    }

    for ([[maybe_unused]] const auto iteration : state)
    {
        CStage stage;
        host::SetNumber(host::kMaxVideoTasks, 0);
        IDownloadManager2& manager = stage.Manager();
        constexpr host::Thread kThreads[] = {host::Thread::Work, host::Thread::Reply, host::Thread::Background};
        std::ranges::for_each(kThreads, host::HoldThread);

        const auto count = static_cast<ULONG>(records.size());
        ULONG added = 0;
        state.SetIterationTime(SecondsOf([&] { manager.AddTasks(records.data(), count, &added); }) / count);
        std::ranges::for_each(kThreads, host::ResumeThread);
        if (added != count)
            state.SkipWithError("Not every task was added.");
    }
}
PEMLOX_BENCHMARK(AddTask)->Arg(1'000)->Arg(10'000)->UseManualTime()->Iterations(1);

// The vids that it asks for are spread over the whole list.
void Lookup(benchmark::State& state)
{
    CStage stage;
    stage.PutList(state.range());
    IDownloadManager2& manager = stage.Manager();
    std::vector<CComBSTR> vids;
    for (int64_t i = 0; i < kSoughtVideos; ++i)
        vids.emplace_back(VidAt(i * state.range() / kSoughtVideos));

    size_t next = 0;
    for ([[maybe_unused]] const auto iteration : state)
    {
        DOWNLOAD_STATUS status = DOWNLOAD_STATUS_NONE;
        if (manager.GetDownloadStatusByVid(vids[next++ % vids.size()].Get(), &status) != S_OK)
            state.SkipWithError("A listed video was not found.");
    }
}
PEMLOX_BENCHMARK(Lookup)->Arg(100)->Arg(10'000)->Iterations(IterationsOf(200'000));

// One second of a download at the end of the list: the task's own tick and the manager's total speed.
void ProgressTick(benchmark::State& state)
{
    CStage stage;
    stage.PutList(state.range());
    host::ScriptEveryVinfo(kVideoSize);
    stage.Manager().StartDownload(CComBSTR(VidAt(state.range() - 1)).Get(), CComBSTR(L"hd").Get());
    Settle();

    for ([[maybe_unused]] const auto iteration : state)
        host::Advance(kTickMs);
    if (host::LiveTransfers().size() != 1)
        state.SkipWithError("The video was not downloading.");
}
PEMLOX_BENCHMARK(ProgressTick)->Arg(100)->Arg(10'000)->Iterations(IterationsOf(200'000));
}  // namespace
