#include "Faults/Trial.h"

#include "com/Windows.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace
{
constexpr size_t kTrailLines = 400;
constexpr size_t kLongestLine = 2000;
constexpr auto kLongestStep = std::chrono::seconds(100);
constexpr DWORD kCrashes[] = {EXCEPTION_ACCESS_VIOLATION, EXCEPTION_ILLEGAL_INSTRUCTION, EXCEPTION_INT_DIVIDE_BY_ZERO,
                              EXCEPTION_STACK_OVERFLOW};

CTrial* g_pTrial = nullptr;

// Fails the test as well, since Windows swallows some crashes inside a window procedure.
LONG CALLBACK OnException(EXCEPTION_POINTERS* exception)
{
    if (std::ranges::count(kCrashes, exception->ExceptionRecord->ExceptionCode) != 0)
    {
        g_pTrial->Report("Crashed");
        ADD_FAILURE() << "Exception " << std::hex << exception->ExceptionRecord->ExceptionCode;
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

std::string Printable(std::string_view text)
{
    std::string printable;
    for (const char unit : text.substr(0, kLongestLine))
        printable += unit >= ' ' && unit <= '~' ? std::string(1, unit) : fmt::format("\\x{:02X}", uint8_t(unit));
    return printable;
}
}  // namespace

uint64_t GetNumberVariable(const wchar_t* name)
{
    wchar_t text[MAX_PATH] = {};
    GetEnvironmentVariableW(name, text, MAX_PATH);
    return std::wcstoull(text, nullptr, 0);
}

CTrial::CTrial()
    : m_ullSeed(GetNumberVariable(L"PEMLOX_SEED")), m_bLong(GetNumberVariable(L"PEMLOX_LONG") != 0),
      m_random(m_ullSeed), m_pCrashHandler(AddVectoredExceptionHandler(FALSE, OnException)),
      m_watchdog([this] { Watch(); })
{
    g_pTrial = this;
    std::signal(SIGABRT, [](int) { g_pTrial->Report("Aborted"); });
}

CTrial::~CTrial()
{
    std::signal(SIGABRT, SIG_DFL);
    RemoveVectoredExceptionHandler(m_pCrashHandler);
    {
        const std::lock_guard lock(m_mutex);
        m_bEnded = true;
    }
    m_ended.notify_all();
    m_watchdog.join();

    if (testing::Test::HasFailure())
        Report("Failed");
    else
        fmt::print("{} steps with PEMLOX_SEED={}.\n", m_nSteps, m_ullSeed);
}

bool CTrial::Next(int shortCount, int longCount)
{
    const std::lock_guard lock(m_mutex);
    if (m_nSteps == (m_bLong ? longCount : shortCount) || testing::Test::HasFailure())
        return false;
    ++m_nSteps;
    return true;
}

void CTrial::Note(const std::string& line)
{
    const std::lock_guard lock(m_mutex);
    if (testing::Test::HasFailure())
        return;
    if (m_trail.size() == kTrailLines)
        m_trail.pop_front();
    m_trail.push_back(fmt::format("{:6} {}", m_nSteps, line));
}

void CTrial::Add(const std::string& detail)
{
    const std::lock_guard lock(m_mutex);
    if (!m_trail.empty() && !testing::Test::HasFailure())
        m_trail.back() += ' ' + detail;
}

void CTrial::Report(const char* what)
{
    const std::lock_guard lock(m_mutex);
    for (const std::string& line : m_trail)
        std::puts(Printable(line).c_str());
    std::printf("%s at step %d with PEMLOX_SEED=%llu.\n", what, m_nSteps, m_ullSeed);
    std::fflush(stdout);
}

// The long form has no time limit as a whole, so each step gets one.
void CTrial::Watch()
{
    std::unique_lock lock(m_mutex);
    for (int seen = -1; seen != m_nSteps;)
    {
        seen = m_nSteps;
        if (m_ended.wait_for(lock, kLongestStep, [this] { return m_bEnded; }))
            return;
    }
    lock.unlock();
    Report("Hung");
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
}
