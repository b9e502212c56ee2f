#include "HostServices/ThreadDispatcher.h"

#include "host/Control.h"
#include "HostServices/AsyncTask.h"
#include "HostServices/MainThreadObject.h"
#include "HostServices/MainThreadQueue.h"
#include "Support/HostTest.h"

#include <gmock/gmock.h>

#include <thread>

namespace
{
using host::Thread;

using Posting = CHostTest;

class CWitness : public IUnknown, public CMainThreadObject
{
public:
    COM_MAP(IUnknown);

    explicit CWitness(DWORD& destroyedOn) : m_destroyedOn(destroyedOn) {}
    ~CWitness() override { m_destroyedOn = GetCurrentThreadId(); }

private:
    DWORD& m_destroyedOn;
};

TEST_F(Posting, RunsEachFunctionOnceOnItsThreadAndThenLetsItGo)
{
    const auto runs = std::make_shared<std::atomic<int>>(0);
    const auto expectOn = [&runs](Thread thread) {
        return [runs, thread] {
            EXPECT_TRUE(host::IsOnThread(thread));
            ++*runs;
        };
    };

    EXPECT_TRUE(PostToThread(expectOn(Thread::Main), 0));
    EXPECT_EQ(*runs, 0);
    EXPECT_TRUE(PostToWorkThread(expectOn(Thread::Work)));
    EXPECT_TRUE(PostWorkTask(expectOn(Thread::Work)));
    EXPECT_TRUE(PostToThread(nullptr, 0));
    Settle();

    EXPECT_EQ(*runs, 3);
    EXPECT_EQ(runs.use_count(), 1);
}

TEST_F(Posting, SaysSoWhenThePostIsRefusedOrTheModuleIsEnding)
{
    const auto captured = std::make_shared<int>();
    host::RefusePosts(Thread::Work);
    EXPECT_FALSE(PostToWorkThread([captured] {}));
    EXPECT_FALSE(PostWorkTask([captured] {}));

    MarkModuleTerminating(TermReason::ProcessExit);
    EXPECT_FALSE(PostToThread([captured] {}, 0));
    EXPECT_EQ(captured.use_count(), 1);
}

TEST_F(Posting, DoesNotLookTwiceForAMissingDispatcher)
{
    host::SetAvailable(kThreadDispatcherModule, false);
    EXPECT_FALSE(PostToThread([] {}, 0));
    host::SetAvailable(kThreadDispatcherModule, true);
    EXPECT_FALSE(PostToThread([] {}, 0));
}

TEST_F(Posting, ATaskAnswersForItsOwnInterfaceAlone)
{
    const auto task = CComObject<px_async::CAsyncTask>::CreateInstance(nullptr);
    EXPECT_TRUE(task.As<IAsyncTask>());
    EXPECT_FALSE(task.As<IUnknown>());
}

TEST_F(Posting, AMainThreadObjectIsDestroyedThereWhoeverHeldItLast)
{
    DWORD destroyedOn = 0;
    CComObject<CWitness>::CreateInstance(destroyedOn);
    EXPECT_EQ(std::exchange(destroyedOn, 0), GetCurrentThreadId());

    CComPtr<CWitness> object = CComObject<CWitness>::CreateInstance(destroyedOn);
    std::thread([&] { object.Reset(); }).join();
    EXPECT_EQ(destroyedOn, 0);
    Settle();
    EXPECT_EQ(destroyedOn, GetCurrentThreadId());

    destroyedOn = 0;
    object = CComObject<CWitness>::CreateInstance(destroyedOn);
    host::RefusePosts(Thread::Main);
    std::thread([&] { object.Reset(); }).join();
    EXPECT_EQ(destroyedOn, 0);
    RunMainThreadQueue();
    EXPECT_EQ(destroyedOn, GetCurrentThreadId());
}
}  // namespace
