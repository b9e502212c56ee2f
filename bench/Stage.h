#pragma once

#include "com/ComPtr.h"
#include "com/Handle.h"
#include "com/String.h"
#include "DownloadMgr.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <exception>
#include <filesystem>

// What one measurement runs on: an empty home, a stand-in host with a manual clock and no timed work of the manager's
// own but the total speed, and the DLL freshly loaded with its log off. Whatever ran before, the DLL must not be
// loaded yet, and it is freed again at the end, also when it has pinned itself for the proxy.
class CStage
{
public:
    CStage();
    CStage(const CStage&) = delete;
    CStage& operator=(const CStage&) = delete;
    ~CStage();

    CStringW ListPath() const;

    // Saves a list of finished videos, each with every attribute that a real download leaves, or without the duration
    // and the second title, which the manager then asks the server for.
    enum class Records
    {
        Whole,
        WithoutExtendedInfo,
    };
    void PutList(int64_t videos, Records records = Records::Whole) const;

    // Starts the manager on first use.
    IDownloadManager2& Manager();

private:
    const std::filesystem::path m_home;
    UniqueModule m_module;
    int m_nHandoversAtLoad = 0;  // Of listeners to the proxy.
    CComPtr<IDownloadManager2> m_spManager;
};

// The vid of the video at a position of such a list.
CStringW VidAt(int64_t position);

// Lets the host's threads finish.
void Settle();

// A brief run (PEMLOX_BENCH_BRIEF=1) shows that every figure comes, but its times say nothing.
bool IsBriefRun();

// The iterations of a full run, or a few in a brief one.
int64_t IterationsOf(int64_t full);

template <class Action>
double SecondsOf(Action&& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A benchmark whose failure throws, reported as that benchmark's error.
template <void (*Measure)(benchmark::State&)>
void Guarded(benchmark::State& state)
{
    try
    {
        Measure(state);
    }
    catch (const std::exception& failure)
    {
        state.SkipWithError(failure.what());
    }
}

#define PEMLOX_BENCHMARK(function) BENCHMARK(Guarded<function>)->Name(#function)
