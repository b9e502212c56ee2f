#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <thread>

// One seeded run of random steps. PEMLOX_SEED picks the seed, and PEMLOX_LONG=1 the full number of steps. A failure, a
// crash or a hang prints the seed and what happened last. There is one at a time, and it belongs to the main thread.
class CTrial
{
public:
    CTrial();
    CTrial(const CTrial&) = delete;
    CTrial& operator=(const CTrial&) = delete;
    ~CTrial();

    // Counts a step off. False when all have been taken, or the test has failed.
    bool Next(int shortCount, int longCount);
    int Steps() const { return m_nSteps; }

    // Starts a line of the trail, or adds to the last one. Any thread may.
    void Note(const std::string& line);
    void Add(const std::string& detail);

    size_t Below(size_t limit) { return m_random() % limit; }
    bool OneIn(size_t chances) { return Below(chances) == 0; }

    template <class Range>
    auto Pick(const Range& choices)
    {
        return *std::next(std::begin(choices), static_cast<ptrdiff_t>(Below(std::size(choices))));
    }
    template <class T>
    T Pick(std::initializer_list<T> choices)
    {
        return Pick<std::initializer_list<T>>(choices);
    }

    void Report(const char* what);

private:
    void Watch();

    const uint64_t m_ullSeed;
    const bool m_bLong;
    std::mt19937_64 m_random;

    std::mutex m_mutex;
    std::condition_variable m_ended;
    int m_nSteps = 0;
    bool m_bEnded = false;
    std::deque<std::string> m_trail;

    void* m_pCrashHandler;
    std::thread m_watchdog;
};

// 0 when the variable is not set.
uint64_t GetNumberVariable(const wchar_t* name);
