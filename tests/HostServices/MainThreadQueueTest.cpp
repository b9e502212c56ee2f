#include "HostServices/MainThreadQueue.h"

#include "com/Lifetime.h"
#include "host/Control.h"
#include "Support/HostTest.h"

#include <gmock/gmock.h>

#include <thread>

namespace
{
using host::Thread;
using testing::ElementsAre;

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
    PrepareMainThreadQueue();
    host::RefusePosts(Thread::Main);
    PostFromAnotherThread(1);
    PostFromAnotherThread(2);
    PumpUntil([this] { return m_vecRuns.size() == 2; });
    EXPECT_THAT(m_vecRuns, ElementsAre(1, 2));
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

TEST_F(MainThreadQueue, TakesNothingWhileTheModuleEnds)
{
    const auto captured = std::make_shared<int>();
    MarkModuleTerminating(TermReason::Unload);
    EXPECT_FALSE(PostToMainThread([captured] {}));
    EXPECT_EQ(captured.use_count(), 1);
}
}  // namespace
