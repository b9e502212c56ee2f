#include "bench/Stage.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <map>
#include <string>

namespace
{
// A figure, named as its benchmark or its counter, may be `factor` times its reference.
struct Target
{
    const char* work;
    const char* figure;
    const char* reference;
    double factor;
};

constexpr Target kTargets[] = {
    {"manager start, 10,000 videos / bare load", "ManagerStart", "BareLoad", 2},
    {"asynchronous save, 10,000 / bare document", "AsynchronousSave", "BareDocument", 1.5},
    {"AddTasks per task, 10,000 / 1,000", "AddTask/10000", "AddTask/1000", 1.5},
    {"lookup by vid, 10,000 / 100", "Lookup/10000", "Lookup/100", 1.5},
    {"progress tick, 10,000 / 100", "ProgressTick/10000", "ProgressTick/100", 1.5},
    {"log call, off / written", "LogCallWhileOff", "WrittenLogLine", 0.05},
};

// A counter that has a limit of its own.
struct Limit
{
    const char* work;
    const char* counter;
    double most;
};

constexpr Limit kLimits[] = {
    {"bytes per idle video task", "BytesPerTask", 6 * 1024},
    {"allocations of a log call while off", "Allocations", 0},
};

const char* Verdict(bool met)
{
    return met ? "met" : "MISSED";
}

// Keeps the median of every benchmark, and at the end prints each figure beside its reference.
class CTargetReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context& /*context*/) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.error_occurred)
                fmt::print(stderr, "{}: {}\n", run.benchmark_name(), run.error_message);
            else if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                Keep(run);
            m_bFailed |= run.error_occurred;
        }
    }

    void Finalize() override
    {
        fmt::print("{:<44}{:>14}{:>14}{:>9}{:>9}\n", "work", "figure", "reference", "ratio", "target");
        for (const Target& target : kTargets)
        {
            if (!m_mapFigures.contains(target.figure) || !m_mapFigures.contains(target.reference))
                continue;
            const double figure = m_mapFigures.at(target.figure);
            const double reference = m_mapFigures.at(target.reference);
            fmt::print("{:<44}{:>11.3f} us{:>11.3f} us{:>9.4f}{:>9}  {}\n", target.work, figure, reference,
                       figure / reference, target.factor, Verdict(figure <= reference * target.factor));
        }
        for (const Limit& limit : kLimits)
        {
            if (const auto figure = m_mapFigures.find(limit.counter); figure != m_mapFigures.end())
                fmt::print("{:<44}{:>14.0f}{:>32}  {}\n", limit.work, figure->second, limit.most,
                           Verdict(figure->second <= limit.most));
        }
    }

    bool HasFailed() const { return m_bFailed; }

private:
    void Keep(const Run& run)
    {
        const benchmark::BenchmarkName& name = run.run_name;
        const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        m_mapFigures[name.args.empty() ? name.function_name : name.function_name + '/' + name.args] =
            seconds * benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond);
        for (const auto& [counter, value] : run.counters)
            m_mapFigures[counter] = value;
    }

    std::map<std::string, double> m_mapFigures;
    bool m_bFailed = false;
};
}  // namespace

int main(int argc, char** argv)
{
    // Interleaving spreads a busy moment of the machine over figures and references alike. The caller's options win.
    std::vector<std::string> defaults = {"--benchmark_repetitions=7", "--benchmark_enable_random_interleaving",
                                         "--benchmark_min_time=0.1"};
    std::vector<char*> arguments = {argv[0]};
    for (std::string& option : defaults)
        arguments.push_back(option.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);

    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 2;

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    CTargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.HasFailed() ? 1 : 0;
}
