#include "host/Core/Threads.h"

#include "com/Files.h"
#include "host/Core/Internal.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

namespace host
{
namespace
{
constexpr wchar_t kWindowClass[] = L"PemloxHostMainThread";
constexpr UINT kWakeMessage = WM_APP;
constexpr size_t kReplyThreads = 4;

// A condition may depend on something that sends no message, such as another process.
constexpr DWORD kPollIntervalMs = 5;

// Static initialisers run on the thread that loads the module.
const DWORD g_mainThreadId = GetCurrentThreadId();

struct Queue
{
    size_t threadLimit = 0;
    size_t threadCount = 0;
    std::set<DWORD> busyThreads = {};
    std::deque<Job> jobs = {};
    std::condition_variable changed = {};
    bool held = false;
    bool refusing = false;

    bool HasJobToStart() const { return !held && !jobs.empty(); }
    bool IsIdle() const { return !HasJobToStart() && busyThreads.empty(); }

    Job TakeJob()
    {
        Job job = std::move(jobs.front());
        jobs.pop_front();
        return job;
    }
};

struct Threads
{
    std::mutex mutex;
    std::array<Queue, 4> queues{Queue{0}, Queue{1}, Queue{kReplyThreads}, Queue{SIZE_MAX}};  // Indexed by Thread.
    HWND window = nullptr;
    bool wakePending = false;
};

std::unique_lock<std::mutex> Lock()
{
    return std::unique_lock(Shared<Threads>().mutex);
}

Queue& QueueOf(Thread thread)
{
    return Shared<Threads>().queues[static_cast<size_t>(thread)];
}

// Needs the lock. One message stands for any number of jobs, since a thread's message queue is limited.
void WakeMainThread()
{
    Threads& threads = Shared<Threads>();
    if (threads.window && !threads.wakePending)
        threads.wakePending = PostMessageW(threads.window, kWakeMessage, 0, 0);
}

// Jobs that are posted meanwhile wait for the next message, so that other messages get their turn.
void RunMainJobs()
{
    Queue& queue = QueueOf(Thread::Main);
    auto lock = Lock();
    Shared<Threads>().wakePending = false;
    for (size_t count = queue.jobs.size(); count > 0 && queue.HasJobToStart(); --count)
    {
        Job job = queue.TakeJob();
        if (queue.HasJobToStart())
            WakeMainThread();  // The job may pump messages, and wait for the others there.
        lock.unlock();
        std::exchange(job, nullptr)();
        lock.lock();
    }
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kWakeMessage)
        return DefWindowProcW(window, message, wParam, lParam);
    RunMainJobs();
    return 0;
}

[[noreturn]] void RunWorker(Queue& queue)
{
    auto lock = Lock();
    for (;;)
    {
        queue.changed.wait(lock, [&] { return queue.HasJobToStart() && queue.busyThreads.size() < queue.threadLimit; });
        Job job = queue.TakeJob();
        queue.busyThreads.insert(GetCurrentThreadId());
        lock.unlock();
        std::exchange(job, nullptr)();
        lock.lock();
        queue.busyThreads.erase(GetCurrentThreadId());
        if (queue.IsIdle())
            WakeMainThread();
    }
}

// Needs the lock.
void StartJobs(Thread thread)
{
    if (thread == Thread::Main)
        return WakeMainThread();

    Queue& queue = QueueOf(thread);
    for (; queue.threadCount < std::min(queue.threadLimit, queue.busyThreads.size() + queue.jobs.size());
         ++queue.threadCount)
        std::thread(RunWorker, std::ref(queue)).detach();
    queue.changed.notify_all();
}
}  // namespace

HWND MainWindow()
{
    assert(IsOnThread(Thread::Main));
    Threads& threads = Shared<Threads>();
    if (threads.window)
        return threads.window;

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = GetCurrentModule();
    windowClass.lpszClassName = kWindowClass;
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetCurrentModule(), nullptr);
    assert(window);

    // Other threads may have posted before there was a window to wake.
    const auto lock = Lock();
    threads.window = window;
    WakeMainThread();
    return window;
}

bool Post(Thread thread, Job job)
{
    // Whatever the main thread sets going may want to post back to it.
    if (IsOnThread(Thread::Main))
        MainWindow();

    const auto lock = Lock();
    Queue& queue = QueueOf(thread);
    if (queue.refusing)
        return false;
    queue.jobs.push_back(std::move(job));
    StartJobs(thread);
    return true;
}

bool IsOnThread(Thread thread)
{
    if (thread == Thread::Main)
        return GetCurrentThreadId() == g_mainThreadId;
    const auto lock = Lock();
    return QueueOf(thread).busyThreads.contains(GetCurrentThreadId());
}

bool IsIdle()
{
    const auto lock = Lock();
    return std::ranges::all_of(Shared<Threads>().queues, &Queue::IsIdle);
}

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    // The messages that are there go first, so that work which the host cannot see, such as what the DLL posts to a
    // window of its own, is done before the condition is asked.
    const auto start = std::chrono::steady_clock::now();
    for (;;)
    {
        MainWindow();
        if (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        else if (condition())
            return true;
        else
            MsgWaitForMultipleObjectsEx(0, nullptr, kPollIntervalMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start) > limit)
            return condition();
    }
}

bool Settle()
{
    // A thread that ends its work has posted whatever it posts by then, perhaps after the pump last looked.
    return PumpUntil([] {
        MSG message;
        return IsIdle() && !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    });
}

void HoldThread(Thread thread)
{
    const auto lock = Lock();
    QueueOf(thread).held = true;
}

void ResumeThread(Thread thread)
{
    const auto lock = Lock();
    QueueOf(thread).held = false;
    StartJobs(thread);
}

void RefusePosts(Thread thread, bool refuse)
{
    const auto lock = Lock();
    QueueOf(thread).refusing = refuse;
}

void ResetThreads()
{
    const auto lock = Lock();
    for (Queue& queue : Shared<Threads>().queues)
        queue.held = queue.refusing = false;
    QueueOf(Thread::Reply).threadLimit = 1;
}

}  // namespace host
