#include "bench/Stage.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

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
    {"old record at start, 10,000 / 1,000", "ExtendedInfoAtStart/10000", "ExtendedInfoAtStart/1000", 1.5},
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

// Keeps the median of every benchmark, and at the end prints each figure beside its reference. A figure that did not
// come, or whose benchmark reported an error in any run, is missing: the table says so, and the run has failed.
class CTargetReporter : public benchmark::BenchmarkReporter
{
public:
    // A run of some benchmarks only leaves out the figures of which it has nothing at all.
    explicit CTargetReporter(bool wholeRun) : m_bWholeRun(wholeRun) {}

    bool ReportContext(const Context& /*context*/) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.error_occurred)
            {
                fmt::print(stderr, "{}: {}\n", run.benchmark_name(), run.error_message);
                m_setFailedBenchmarks.insert(NameOf(run));
            }
            else if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                Keep(run);
        }
    }

    void Finalize() override
    {
        fmt::print("{:<44}{:>14}{:>14}{:>9}{:>9}\n", "work", "figure", "reference", "ratio", "target");
        for (const Target& target : kTargets)
        {
            const std::optional<double> figure = Find(target.figure);
            const std::optional<double> reference = Find(target.reference);
            if (!figure && !reference && !m_bWholeRun && !HasTrace(target.figure) && !HasTrace(target.reference))
                continue;
            if (!figure || !reference)
                PrintMissing(target.work, figure ? target.reference : target.figure);
            else
                fmt::print("{:<44}{:>11.3f} us{:>11.3f} us{:>9.4f}{:>9}  {}\n", target.work, *figure, *reference,
                           *figure / *reference, target.factor,
                           IsBriefRun() ? "brief" : Verdict(*figure <= *reference * target.factor));
        }
        for (const Limit& limit : kLimits)
        {
            const std::optional<double> figure = Find(limit.counter);
            if (!figure && !m_bWholeRun && !HasTrace(limit.counter))
                continue;
            if (!figure)
                PrintMissing(limit.work, limit.counter);
            else
                fmt::print("{:<44}{:>14.0f}{:>32}  {}\n", limit.work, *figure, limit.most,
                           Verdict(*figure <= limit.most));
        }
    }

    // A figure that misses its target fails nothing: the times of one run say little.
    bool HasFailed() const { return !m_setFailedBenchmarks.empty() || m_bFigureMissing; }

private:
    struct Figure
    {
        double value;
        std::string benchmark;
    };

    static std::string NameOf(const Run& run)
    {
        const benchmark::BenchmarkName& name = run.run_name;
        return name.args.empty() ? name.function_name : name.function_name + '/' + name.args;
    }

    void Keep(const Run& run)
    {
        const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        const std::string name = NameOf(run);
        m_mapFigures[name] = {seconds * benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond), name};
        for (const auto& [counter, value] : run.counters)
            m_mapFigures[counter] = {value, name};
    }

    std::optional<double> Find(const std::string& name) const
    {
        const auto figure = m_mapFigures.find(name);
        if (figure == m_mapFigures.end() || m_setFailedBenchmarks.contains(figure->second.benchmark))
            return std::nullopt;
        return figure->second.value;
    }

    // Whether a figure came, or its benchmark failed.
    bool HasTrace(const std::string& name) const
    {
        return m_mapFigures.contains(name) || m_setFailedBenchmarks.contains(name);
    }

    void PrintMissing(const char* work, const char* figure)
    {
        fmt::print("{:<44}{:>14}{:>32}  {}\n", work, "missing", figure, Verdict(false));
        m_bFigureMissing = true;
    }

    const bool m_bWholeRun;
    std::map<std::string, Figure> m_mapFigures;
    std::set<std::string> m_setFailedBenchmarks;
    bool m_bFigureMissing = false;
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
    const bool filtered = std::any_of(
        argv + 1, argv + argc, [](std::string_view option) { return option.starts_with("--benchmark_filter="); });
    CTargetReporter reporter(!filtered);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.HasFailed() ? 1 : 0;
}
