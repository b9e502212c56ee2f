#include "Support/EventRecorder.h"
#include "Support/HostTest.h"

#include <atomic>

using host::Thread;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
using HostCore = CHostTest;

TEST_F(HostCore, SettlesOnlyWhenAChainOfJobsAcrossAllThreadsHasEnded)
{
    constexpr Thread kThreads[] = {Thread::Work, Thread::Main, Thread::Reply, Thread::Background};
    constexpr size_t kHops = 2000;
    size_t hops = 0;
    std::function<void()> hop = [&] {
        const Thread next = kThreads[hops % std::size(kThreads)];
        host::Post(next, [&, next] {
            EXPECT_TRUE(host::IsOnThread(next));
            EXPECT_EQ(host::IsOnThread(Thread::Main), next == Thread::Main);
            if (++hops < kHops)
                hop();
        });
    };
    hop();
    Settle();
    EXPECT_EQ(hops, kHops);
}

TEST_F(HostCore, RunsTheJobsBehindOneThatPumpsMessages)
{
    bool ran = false;
    host::Post(Thread::Main, [&] { PumpUntil([&] { return ran; }); });
    host::Post(Thread::Main, [&] { ran = true; });
    Settle();
}

TEST_F(HostCore, AHeldThreadKeepsItsJobsAndARefusingOneTakesNone)
{
    for (const Thread thread : {Thread::Main, Thread::Work})
    {
        std::atomic<int> runs = 0;
        host::HoldThread(thread);
        EXPECT_TRUE(host::Post(thread, [&] { ++runs; }));
        host::RefusePosts(thread);
        EXPECT_FALSE(host::Post(thread, [&] { ++runs; }));
        Settle();
        EXPECT_EQ(runs, 0);

        host::ResumeThread(thread);
        Settle();
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(HostCore, HeldRepliesGoOutInTheOrderReleased)
{
    std::string order;
    host::HoldReplies("held");
    for (const std::string label : {"held a", "held b", "free c", "held d", "held e"})
        host::PostReply(label, [&order, label] { order += label.back(); });

    EXPECT_TRUE(host::ReleaseReply("d d"));
    EXPECT_TRUE(host::ReleaseReplyAt(1));
    EXPECT_FALSE(host::ReleaseReplyAt(2));
    EXPECT_THAT(host::HeldReplies(), ElementsAre("held a", "held e"));
    host::ReleaseReplies();
    Settle();
    EXPECT_EQ(order, "cdbae");
}

TEST_F(HostCore, TimersTickInTheOrderDueAndMayBeChangedFromATick)
{
    CComPtr<IPemloxTimer> timer;
    ASSERT_HRESULT_SUCCEEDED(host::CommandSource()->CreateHostTimer(timer.Put()));
    ULONG slow = 0;
    ULONG fast = 0;
    ULONG late = 0;
    timer->StartTimer(300, &slow);
    timer->StartTimer(100, &fast);
    CEventRecorder ticks(timer.Get(), DIID__IPemloxTimerEvents, [&](DISPID, const CEventArguments& arguments) {
        const auto id = arguments.Get<ULONG>(0);
        return id == slow ? "slow" : id == fast ? "fast" : "late";
    });
    ticks.During("slow", [&] {
        timer->KillTimer(slow);
        timer->StartTimer(150, &late);
    });

    Advance(299);
    EXPECT_THAT(ticks.Take(), ElementsAre("fast", "fast"));
    Advance(301);
    EXPECT_THAT(ticks.Take(), ElementsAre("slow", "fast", "fast", "late", "fast", "fast", "late"));
    EXPECT_THAT(host::LiveTimers(), ElementsAre(100, 150));

    ticks.Disconnect();
    timer.Reset();
    EXPECT_THAT(host::LiveTimers(), IsEmpty());
}

TEST_F(HostCore, LookingTheDllUpDoesNotKeepItLoaded)
{
    HMODULE loaded = Module();
    EXPECT_EQ(host::FindModule(L"PemloxDownload.dll"), loaded);
    EXPECT_EQ(host::FindModule(BuiltFile(L"PemloxDownload.dll")), loaded);
    Unload();
    EXPECT_FALSE(GetModuleHandleW(L"PemloxDownload.dll"));
}

TEST_F(HostCore, TheProcessExitsWhileJobsAreRunningAndQueued)
{
    const auto exitInTheMiddle = [this] {
        for (const Thread thread : {Thread::Main, Thread::Work, Thread::Work, Thread::Background})
            host::Post(thread, [] { Sleep(INFINITE); });
        PutFile(HomePath(L"reached"));
        exit(7);
    };
    EXPECT_EXIT(exitInTheMiddle(), testing::ExitedWithCode(7), "");
    EXPECT_THAT(FilesBelow(HomePath()), ElementsAre("reached"));
}
}  // namespace
