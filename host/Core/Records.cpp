#include "host/Core/Records.h"

#include "host/Control.h"
#include "host/Core/Internal.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <mutex>

namespace host
{
namespace
{
std::atomic<bool> g_recording;

struct Journal
{
    std::mutex mutex;
    Records records;
    std::map<std::string, int> adviseBalance;
};

template <class Action>
auto WithJournal(Action action)
{
    Journal& journal = Shared<Journal>();
    const std::lock_guard lock(journal.mutex);
    return action(journal);
}
}  // namespace

Records Recorded()
{
    return WithJournal([](const Journal& journal) { return journal.records; });
}

std::vector<std::string> Calls(std::string_view prefix)
{
    return WithJournal([&](const Journal& journal) {
        std::vector<std::string> calls;
        std::ranges::copy_if(journal.records.calls, std::back_inserter(calls),
                             [&](const std::string& call) { return call.starts_with(prefix); });
        return calls;
    });
}

std::vector<std::string> LoggedLines(std::string_view text)
{
    return WithJournal([&](const Journal& journal) {
        std::vector<std::string> lines;
        for (const LogLine& entry : journal.records.log)
        {
            if (entry.line.find(text) != std::string::npos)
                lines.push_back(entry.line);
        }
        return lines;
    });
}

void ClearRecords()
{
    WithJournal([](Journal& journal) { journal.records = {}; });
}

void SetRecording(bool recording)
{
    g_recording = recording;
}

std::map<std::string, int> AdviseBalance()
{
    return WithJournal([](const Journal& journal) { return journal.adviseBalance; });
}

void Record(const std::function<void(Records&)>& write)
{
    if (g_recording)
        WithJournal([&](Journal& journal) { write(journal.records); });
}

void CountAdvise(CStringView sink, int change)
{
    if (!IsUnderControl())
        return;
    WithJournal([name = ToUtf8(sink), change](Journal& journal) {
        if ((journal.adviseBalance[name] += change) == 0)
            journal.adviseBalance.erase(name);
    });
}

void ResetRecords()
{
    ClearRecords();
    WithJournal([](Journal& journal) { journal.adviseBalance.clear(); });
    SetRecording(true);
}

}  // namespace host
