#include "VideoScripts.h"

#include "com/Files.h"
#include "Support/UnionReplies.h"

namespace
{
using namespace testing;
using host::Thread;

class VideoRefusal : public CVideoTest
{
protected:
    static void RefuseEveryPost(bool refuse = true)
    {
        host::RefusePosts(Thread::Main, refuse);
        host::RefusePosts(Thread::Work, refuse);
    }
};

// Each answer then comes when the main thread pumps messages, as it does here between the calls.
TEST_F(VideoRefusal, SeesAVideoThroughWhileTheHostRefusesEveryPost)
{
    host::SetNumber(kAuthenticate, true);
    RefuseEveryPost();
    Add({"a"});
    EXPECT_THAT(ContentOf(ListPath()), HasSubstr(R"(id="a")"));
    EXPECT_THAT(TakeEvents(), Contains("Start a"));
    Finish("a");
    EXPECT_THAT(TakeEvents(), Contains("Complete a"));
    EXPECT_THAT(ContentOf(ListPath()), HasSubstr(R"(cache_complete="true")"));
}

// Without the host's command object nothing ticks, and a refused answer still comes, as does the next task's own.
TEST_F(VideoRefusal, TakesUpAnswersWhereNothingTicks)
{
    host::SetAvailable(L"GetCommuInst", false);
    host::HoldReplies("/vinfo");
    Add({"a"});
    RefuseEveryPost();
    host::ReleaseReplies();
    Settle();
    RefuseEveryPost(false);
    Add({"b"});
    Settle();

    // Neither can have the tick that would see its transfer end.
    for (const char* label : {"a", "b"})
        EXPECT_EQ(Error(label).code, VIDEO_DOWNLOAD_ERROR_START_FAIL) << label;
    EXPECT_THAT(Running(), IsEmpty());
}

// The parameter is the route whose answer arrives while the host refuses to post it.
class RefusedAnswer : public VideoRefusal, public WithParamInterface<std::string>
{
protected:
    RefusedAnswer() { host::SetNumber(kAuthenticate, GetParam() == "/auth"); }

    // The main thread pumps no messages meanwhile, so the answer waits.
    void AnswerWhileRefused()
    {
        host::HoldReplies(GetParam());
        Begin({"a"});
        if (GetParam() == kErrorTextRoute)
        {
            ScriptTip("No.");
            host::FailTransfer(TransferOf("a"), 1, 1);
            Advance(kTickMs);
        }
        ASSERT_THAT(host::HeldReplies(), SizeIs(1));
        RefuseEveryPost();
        host::ReleaseReplies();
        for (int waits = 0; !host::IsIdle(); ++waits)
        {
            ASSERT_LT(waits, kMostWaits) << "The host's threads do not finish.";
            Sleep(1);
        }
        RefuseEveryPost(false);
    }

    static constexpr int kMostWaits = 10'000;
};

TEST_P(RefusedAnswer, IsTakenUpWhenTheMainThreadPumpsMessages)
{
    AnswerWhileRefused();
    EXPECT_THAT(Events().Take(), IsEmpty());
    if (GetParam() == kErrorTextRoute)
    {
        Settle();
        EXPECT_EQ(Error("a"), (VideoError{VIDEO_P2P_DOWNLOAD_ERROR_HLS, L"No."}));
    }
    else
        EXPECT_THAT(TakeEvents(), ElementsAre("Start a"));
}

TEST_P(RefusedAnswer, DoesNotHoldUpARestart)
{
    AnswerWhileRefused();
    Stop("a");
    Start("a");
    const std::vector<std::string> events = TakeEvents();
    EXPECT_EQ(std::ranges::count(events, "Start a"), 1) << testing::PrintToString(events);
    Finish("a");
    EXPECT_THAT(TakeEvents(), Contains("Complete a"));
}

INSTANTIATE_TEST_SUITE_P(, RefusedAnswer, Values("/auth", "/vinfo", kErrorTextRoute));

TEST_F(VideoRefusal, LogsARealSizeQueryThatTheHostRefuses)
{
    host::SetNumber(kRecordRealSize, true);
    Begin({"a"});
    host::RefusePosts(Thread::Work);
    Finish("a");
    EXPECT_EQ(Status("a"), DOWNLOAD_STATUS_COMPLETED);
    EXPECT_THAT(host::LoggedLines("refused the query of the real size"), SizeIs(1));
    EXPECT_THAT(ContentOf(ListPath()), HasSubstr(R"(real_size="0")"));
}

TEST_F(VideoRefusal, AddsAVBarWhoseBatchesCannotBePosted)
{
    UseRoad(VBarRoad::Http);
    ScriptVideoBatches();
    ScriptVBar("A", {"a1", "a2"});
    SetMaximum(0);
    RefuseEveryPost();
    EXPECT_EQ(Manager().AddVBar(CComBSTR(L"A").Get(), nullptr, CComBSTR(L"hd").Get()), S_OK);
    Settle();
    RefuseEveryPost(false);

    Advance(kTickMs);
    EXPECT_THAT(TakeEvents(), Contains("AddDownload 2 Series A"));
    EXPECT_THAT(Listed(), ElementsAre("a1", "a2"));
}
}  // namespace
