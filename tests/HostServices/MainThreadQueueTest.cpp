#include "HostServices/MainThreadQueue.h"

#include "com/Lifetime.h"
#include "host/Control.h"
#include "Support/HostTest.h"
#include "Support/MessageWindows.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <future>
#include <thread>
#include <vector>

namespace
{
using host::Thread;
using testing::ElementsAre;
using testing::IsEmpty;

class MainThreadQueue : public CHostTest
{
protected:
    std::function<void()> Run(int number)
    {
        return [this, number] {
            EXPECT_TRUE(host::IsOnThread(Thread::Main));
            m_vecRuns.push_back(number);
        };
    }

    // As an answer comes.
    void PostFromAnotherThread(int number)
    {
        std::thread([&] { EXPECT_TRUE(PostToMainThread(Run(number))); }).join();
    }

    std::vector<int> m_vecRuns;
};

TEST_F(MainThreadQueue, KeepsItsOrderWhateverTheHostTakesRefusesOrHolds)
{
    host::HoldThread(Thread::Main);
    PostFromAnotherThread(1);
    host::RefusePosts(Thread::Main);
    PostFromAnotherThread(2);
    host::RefusePosts(Thread::Main, false);
    PostFromAnotherThread(3);
    RunMainThreadQueue();  // A manager's tick, while the host still holds what it took.
    EXPECT_THAT(m_vecRuns, ElementsAre(1, 2, 3));

    host::ResumeThread(Thread::Main);
    PostFromAnotherThread(4);
    Settle();
    EXPECT_THAT(m_vecRuns, ElementsAre(1, 2, 3, 4));
}

TEST_F(MainThreadQueue, WakesItselfWhenTheHostRefusesAndNoTickComes)
{
    host::RefusePosts(Thread::Main);
    PostFromAnotherThread(1);
    PrepareMainThreadQueue();  // As the first manager starts.
    PumpUntil([this] { return m_vecRuns.size() == 1; });
    PostFromAnotherThread(2);
    PostFromAnotherThread(3);
    PumpUntil([this] { return m_vecRuns.size() == 3; });
    EXPECT_THAT(m_vecRuns, ElementsAre(1, 2, 3));
}

// The queue's window, which is made unless it stands.
HWND PrepareQueueWindow()
{
    PrepareMainThreadQueue();
    const std::vector<HWND> windows = StaticMessageWindowsHere();
    EXPECT_EQ(windows.size(), 1U);
    return windows.empty() ? nullptr : windows.front();
}

// How the main thread might be left without the window, which the queue needs when the host refuses.
enum class LostWindow
{
    MadeOnAThreadThatEnded,
    MadeOnAThreadThatPumps,  // Which would then run the functions.
    Destroyed,
};

class MainThreadQueueWindow : public MainThreadQueue, public testing::WithParamInterface<LostWindow>
{
};

TEST_P(MainThreadQueueWindow, IsTheMainThreadsAndMadeAnewWhenItIsGone)
{
    std::thread other;
    std::promise<DWORD> ready;
    if (GetParam() == LostWindow::MadeOnAThreadThatEnded)
        std::thread(PrepareMainThreadQueue).join();
    if (GetParam() == LostWindow::MadeOnAThreadThatPumps)
    {
        other = std::thread([&ready] {
            MSG message;
            PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // Its message queue.
            PrepareMainThreadQueue();
            ready.set_value(GetCurrentThreadId());
            while (GetMessageW(&message, nullptr, 0, 0) > 0)
                DispatchMessageW(&message);
        });
    }
    else
        ready.set_value(0);
    const DWORD otherId = ready.get_future().get();
    if (GetParam() == LostWindow::Destroyed)
    {
        ASSERT_TRUE(DestroyWindow(PrepareQueueWindow()));
    }

    PrepareMainThreadQueue();
    host::RefusePosts(Thread::Main);
    PostFromAnotherThread(1);
    PumpUntil([this] { return m_vecRuns.size() == 1; });
    if (other.joinable())
    {
        PostThreadMessageW(otherId, WM_QUIT, 0, 0);
        other.join();
    }
}

INSTANTIATE_TEST_SUITE_P(, MainThreadQueueWindow,
                         testing::Values(LostWindow::MadeOnAThreadThatEnded, LostWindow::MadeOnAThreadThatPumps,
                                         LostWindow::Destroyed));

// The host may destroy its main thread's windows at any time, for instance as it closes a frame.
enum class AfterTheWindow
{
    HostTakesPostsAgain,
    ManagerStarts,
    HostRefusesAndNothingTicks,
};

struct DestroyedWindow
{
    bool wakeUpInIt;  // The one that the host refused.
    AfterTheWindow after;
};

class MainThreadQueueDestroyedWindow : public MainThreadQueue, public testing::WithParamInterface<DestroyedWindow>
{
};

TEST_P(MainThreadQueueDestroyedWindow, IsMadeAnewAndWhatWaitedRuns)
{
    const HWND window = PrepareQueueWindow();
    host::RefusePosts(Thread::Main);
    if (GetParam().wakeUpInIt)
        PostFromAnotherThread(1);
    ASSERT_TRUE(DestroyWindow(window));
    EXPECT_THAT(StaticMessageWindowsHere(), ElementsAre(testing::Ne(window)));

    switch (GetParam().after)
    {
    case AfterTheWindow::HostTakesPostsAgain:
        host::RefusePosts(Thread::Main, false);
        break;
    case AfterTheWindow::ManagerStarts:
        PrepareMainThreadQueue();
        break;
    case AfterTheWindow::HostRefusesAndNothingTicks:
        break;
    }
    PostFromAnotherThread(2);
    PumpUntil([this] { return !m_vecRuns.empty() && m_vecRuns.back() == 2; });
    if (GetParam().wakeUpInIt)
        EXPECT_THAT(m_vecRuns, ElementsAre(1, 2));
    else
        EXPECT_THAT(m_vecRuns, ElementsAre(2));
}

INSTANTIATE_TEST_SUITE_P(, MainThreadQueueDestroyedWindow,
                         testing::Values(DestroyedWindow{true, AfterTheWindow::HostTakesPostsAgain},
                                         DestroyedWindow{true, AfterTheWindow::ManagerStarts},
                                         DestroyedWindow{false, AfterTheWindow::HostRefusesAndNothingTicks}));

// The host holds the main thread's work and has taken a wake-up. Then it goes on taking posts, or refuses them.
class MainThreadQueueHeldWakeUp : public MainThreadQueue, public testing::WithParamInterface<bool>
{
};

TEST_P(MainThreadQueueHeldWakeUp, IsStillWaitedForWhenTheWindowIsDestroyed)
{
    const HWND window = PrepareQueueWindow();
    host::HoldThread(Thread::Main);
    PostFromAnotherThread(1);
    host::RefusePosts(Thread::Main, GetParam());
    ASSERT_TRUE(DestroyWindow(window));
    PostFromAnotherThread(2);
    PumpUntil([] { return true; });  // Only the messages that are there.
    EXPECT_THAT(m_vecRuns, IsEmpty());

    host::ResumeThread(Thread::Main);
    Settle();
    EXPECT_THAT(m_vecRuns, ElementsAre(1, 2));
}

INSTANTIATE_TEST_SUITE_P(, MainThreadQueueHeldWakeUp, testing::Bool(),
                         [](const auto& refusing) { return refusing.param ? "HostRefusesPosts" : "HostTakesPosts"; });

// A host that refuses only after the main thread has destroyed the queue's window: the sender then finds the window
// that it looked up gone, and must look again.
std::promise<void> g_asking;
std::shared_future<void> g_destroyed;

bool RefuseOnceTheWindowIsGone(const std::function<void()>& /*function*/)
{
    if (g_destroyed.valid())
    {
        g_asking.set_value();
        std::exchange(g_destroyed, {}).wait();
    }
    return false;
}

TEST_F(MainThreadQueue, WakesThroughTheNewWindowWhenTheOldOneGoesWhileASenderAsks)
{
    const HWND window = PrepareQueueWindow();
    g_asking = {};
    std::promise<void> destroyed;
    g_destroyed = destroyed.get_future().share();
    std::thread sender([this] { EXPECT_TRUE(PostToMainThread(Run(1), RefuseOnceTheWindowIsGone)); });
    g_asking.get_future().wait();
    ASSERT_TRUE(DestroyWindow(window));
    destroyed.set_value();
    sender.join();

    PumpUntil([this] { return !m_vecRuns.empty(); });
    EXPECT_THAT(m_vecRuns, ElementsAre(1));
}

// A function that posts again, or senders as fast as the main thread, would keep the host's own work from its turn.
TEST_F(MainThreadQueue, LetsTheHostsWorkInBeforeWhatIsPostedWhileItRuns)
{
    PrepareMainThreadQueue();
    for (const bool refused : {false, true})
    {
        m_vecRuns.clear();
        int runs = 0;
        std::function<void()> again = [&] {
            Run(1)();
            if (++runs < 4)
                PostToMainThread(again);
        };
        host::RefusePosts(Thread::Main, refused);
        PostToMainThread(again);
        host::RefusePosts(Thread::Main, false);
        host::Post(Thread::Main, Run(0));
        host::RefusePosts(Thread::Main, refused);
        PumpUntil([this] { return m_vecRuns.size() == 5; });
        EXPECT_THAT(m_vecRuns, ElementsAre(1, 0, 1, 1, 1)) << (refused ? "refused" : "taken");
    }
}

// As a sink does that shows a modal dialog.
TEST_F(MainThreadQueue, GoesOnInOrderInsideAFunctionThatPumps)
{
    PrepareMainThreadQueue();
    for (const bool refused : {false, true})
    {
        m_vecRuns.clear();
        host::RefusePosts(Thread::Main, refused);
        PostToMainThread([this] {
            m_vecRuns.push_back(0);
            PumpUntil([this] { return m_vecRuns.size() == 3; });
            m_vecRuns.push_back(9);
        });
        PostFromAnotherThread(1);
        PostFromAnotherThread(2);
        PumpUntil([this] { return m_vecRuns.size() == 4; });
        EXPECT_THAT(m_vecRuns, ElementsAre(0, 1, 2, 9)) << (refused ? "refused" : "taken");
    }
}

using MainThreadQueueDeathTest = MainThreadQueue;

// The modules that were loaded later detach before this one hears of the exit, and one may destroy its windows.
TEST_F(MainThreadQueueDeathTest, MakesNoWindowWhileTheProcessExits)
{
    const auto exitWhileAFunctionWaits = [this] {
        PrepareQueueWindow();
        host::RefusePosts(Thread::Main);
        PostFromAnotherThread(1);
        ASSERT_TRUE(LoadLibraryW(L"ClosesWindowsAtExit.dll"));  // Which the process keeps to its end.
        // Unlike exit, this leaves the program's statics alone, as the loader leaves a module's until its turn.
        ExitProcess(7);
    };
    EXPECT_EXIT(exitWhileAFunctionWaits(), testing::ExitedWithCode(7), "destroyed 1, then found 0");
}

// A module that detaches before this one hears of the exit may post, while a killed sender may hold the queue's lock.
TEST_F(MainThreadQueueDeathTest, TakesNothingAndFreesNothingWhileTheProcessExits)
{
    const auto exitAndPostOnTheWay = [] {
        // Fiber-local values are let go once the exit has begun, before any module detaches.
        static const DWORD index = FlsAlloc([](void* /*value*/) {
            const auto captured = std::make_shared<int>();
            const bool taken = PostToMainThread([captured] {});
            std::fprintf(stderr, "taken %d, held %ld times\n", taken, captured.use_count());
        });
        ASSERT_TRUE(FlsSetValue(index, const_cast<DWORD*>(&index)));
        ExitProcess(7);
    };
    EXPECT_EXIT(exitAndPostOnTheWay(), testing::ExitedWithCode(7), "taken 0, held 2 times");
}

TEST_F(MainThreadQueue, TakesNothingWhileTheModuleEnds)
{
    const auto captured = std::make_shared<int>();
    MarkModuleTerminating(TermReason::Unload);
    EXPECT_FALSE(PostToMainThread([captured] {}));
    EXPECT_EQ(captured.use_count(), 1);
}
}  // namespace
