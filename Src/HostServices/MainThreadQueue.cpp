#include "HostServices/MainThreadQueue.h"

#include "com/Lifetime.h"
#include "HostServices/ThreadDispatcher.h"

#include <deque>
#include <mutex>
#include <utility>

namespace
{
constexpr UINT kWakeMessage = WM_APP;

LRESULT CALLBACK WakeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class CMainThreadQueue
{
public:
    CMainThreadQueue() = default;
    CMainThreadQueue(const CMainThreadQueue&) = delete;
    CMainThreadQueue& operator=(const CMainThreadQueue&) = delete;
    ~CMainThreadQueue()
    {
        LeaveAloneAtProcessExit(m_functions);
        if (!IsProcessExiting())
            ReleaseWindow();
    }

    void Post(std::function<void()> function, MainThreadWakeUp wakeUp)
    {
        std::unique_lock lock(m_mutex);
        m_functions.push_back(std::move(function));
        if (m_wakeUp == WakeUp::None)
            AskForWakeUp(lock, wakeUp);
    }

    // Only what waits now. What is posted meanwhile waits for a wake-up of its own, so that the host's messages and
    // jobs come between.
    void Run()
    {
        std::unique_lock lock(m_mutex);
        m_wakeUp = WakeUp::None;  // This is the wake-up, or a tick that stands in for it.
        // A run from inside one of these functions may take some of them first.
        for (const uint64_t end = m_ulTaken + m_functions.size(); m_ulTaken < end;)
        {
            std::function<void()> function = std::move(m_functions.front());
            m_functions.pop_front();
            ++m_ulTaken;

            // The function may pump messages, and the next ones then run from there.
            if (!m_functions.empty() && m_wakeUp == WakeUp::None)
                AskForWakeUp(lock, WakeThroughDispatcher);
            lock.unlock();
            std::exchange(function, nullptr)();
            lock.lock();
        }
    }

    // Makes the window unless it has one, and wakes what waits: what the host refused so far would otherwise wait for
    // the next post or tick.
    void Prepare()
    {
        if (GetCurrentThreadId() != m_dwMainThreadId)
            return;
        MakeWindow();
        std::unique_lock lock(m_mutex);
        if (!m_functions.empty() && m_wakeUp == WakeUp::None)
            AskForWakeUp(lock, WakeThroughDispatcher);
    }

    // Main thread only, as the window hears of its end. The host may destroy its thread's windows, and a wake-up that
    // waited in this one went with it. So that wake-up is forgotten, the window is made anew and what waits is woken.
    // One that the host holds is still to come, and is waited for.
    void OnWindowDestroyed(HWND window)
    {
        // Modules that were loaded later detach first, and may destroy the window: the other threads may have died
        // holding the lock, and the host's modules may be gone.
        if (IsProcessExiting())
            return;
        {
            const std::lock_guard lock(m_mutex);
            if (window != m_hWindow)
                return;
            m_hWindow = nullptr;
            ++m_ulWindowChanges;
            if (m_wakeUp == WakeUp::InWindow)
                m_wakeUp = WakeUp::None;
        }
        if (!IsModuleTerminating())
            Prepare();
    }

    LRESULT CallOriginalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return CallWindowProcW(m_pfnOriginalProc, window, message, wParam, lParam);
    }

private:
    // A window dies with its thread, or when it is destroyed, and is then made anew. Only the main thread makes it, so
    // it reads the handle without the lock.
    void MakeWindow()
    {
        if (IsWindow(m_hWindow))
            return;
        // A window of a system class, so that no class of this module's outlives it.
        const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        if (!window)
            return;
        m_pfnOriginalProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WakeWindowProc)));
        const std::lock_guard lock(m_mutex);
        m_hWindow = window;
        ++m_ulWindowChanges;
    }

    // Needs the lock, which it lets go meanwhile: the host may let go of a refused wake-up at once, and its destruction
    // may post in turn. When the window is destroyed or made meanwhile, a wake-up that the host refused may have gone
    // with the old window, or found none, and is asked for again.
    void AskForWakeUp(std::unique_lock<std::mutex>& lock, MainThreadWakeUp wakeUp)
    {
        const uint64_t ask = ++m_ulAsks;
        for (;;)
        {
            m_wakeUp = WakeUp::BeingAsked;
            const HWND window = m_hWindow;
            const uint64_t windowChanges = m_ulWindowChanges;
            lock.unlock();
            const bool withHost = wakeUp(RunMainThreadQueue);
            const bool inWindow = !withHost && window && PostMessageW(window, kWakeMessage, 0, 0);
            lock.lock();
            // A run has answered it meanwhile, and a later post may have asked again.
            if (ask != m_ulAsks || m_wakeUp != WakeUp::BeingAsked)
                return;
            if (withHost || windowChanges == m_ulWindowChanges)
            {
                // Where neither took it, what waits now waits for the next post or tick.
                m_wakeUp = withHost ? WakeUp::WithHost : inWindow ? WakeUp::InWindow : WakeUp::None;
                return;
            }
        }
    }

    // Only its own thread can destroy the window, so it is first given back its own procedure, which outlives this
    // module's code.
    void ReleaseWindow()
    {
        const HWND window = std::exchange(m_hWindow, nullptr);
        if (!window)
            return;
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnOriginalProc));
        if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
            DestroyWindow(window);
    }

    // Where the wake-up waits that was asked for and not yet answered by a run. While there is one, no other is asked
    // for.
    enum class WakeUp
    {
        None,
        BeingAsked,  // The lock is let go meanwhile.
        WithHost,    // Which may hold it as long as it likes.
        InWindow,
    };

    std::mutex m_mutex;
    std::deque<std::function<void()>> m_functions;
    uint64_t m_ulTaken = 0;  // Of all those posted, so that a run knows which waited when it began.
    WakeUp m_wakeUp = WakeUp::None;
    uint64_t m_ulAsks = 0;           // So that an ask knows whether a later one has taken its place.
    uint64_t m_ulWindowChanges = 0;  // Each window made and each destroyed.
    HWND m_hWindow = nullptr;
    WNDPROC m_pfnOriginalProc = nullptr;
    const DWORD m_dwMainThreadId = GetCurrentThreadId();  // The host loads this module on its main thread.
};

CMainThreadQueue g_queue;

LRESULT CALLBACK WakeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kWakeMessage)
    {
        RunMainThreadQueue();
        return 0;
    }
    const LRESULT result = g_queue.CallOriginalProc(window, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        g_queue.OnWindowDestroyed(window);
    return result;
}
}  // namespace

bool WakeThroughDispatcher(const std::function<void()>& function)
{
    return PostToThread(function, 0);
}

bool PostToMainThread(std::function<void()> function, MainThreadWakeUp wakeUp)
{
    // The other threads may have died holding the queue's lock, and what the function holds may be another module's.
    if (IsProcessExiting())
    {
        LeaveAloneAtProcessExit(function);
        return false;
    }
    if (IsModuleTerminating())
        return false;
    g_queue.Post(std::move(function), wakeUp);
    return true;
}

void PrepareMainThreadQueue()
{
    g_queue.Prepare();
}

void RunMainThreadQueue()
{
    g_queue.Run();
}
