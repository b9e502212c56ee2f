/*
 * Tests AddVBar, which looks up a series and then its videos in batches, and answers with one
 * event that tells how many tasks were added or that it failed. Every test runs once for each
 * VBarRoad, against scripted replies. One request is worked on at a time while later ones wait and
 * are taken newest first, so many expectations depend on the order of the calls. Tests can also
 * add a series from inside an event handler.
 */
#include "Support/UnionReplies.h"
#include "Support/VideoTest.h"

#include <fmt/format.h>

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace
{

constexpr UINT kAutoStartDelayMs = 60'000;

std::string Failure(const std::string& vbarId)
{
    return "AddDownloadErr " + vbarId + "  下载任务添加失败！";
}

// The request ends with a comma after the last id: BatchOf(1, 3) gives
// "/union/video?ids=v1,v2,v3,".
std::string BatchOf(int first, int last)
{
    return fmt::format("/union/video?ids={},", fmt::join(NumberedIds("v", first, last), ","));
}

class VBar : public CVideoTest, public testing::WithParamInterface<VBarRoad>
{
protected:
    VBar()
    {
        // The road is chosen before the replies are scripted and before a test creates the
        // manager.
        UseRoad(GetParam());
        ScriptVideoBatches();
        ScriptVBar("A", {"a1", "a2", "a3"});
        ScriptVBar("B", {"b1"});
        ScriptVBar("C", {"c1", "c2"});
    }

    // A null vidList asks for the whole series. S_OK only means that the call was accepted; the
    // outcome arrives as an event, even for an unknown series or a null format.
    void AddVBar(const std::string& id, const wchar_t* vidList = nullptr, const wchar_t* format = L"hd")
    {
        EXPECT_EQ(Manager().AddVBar(CComBSTR(FromUtf8(id)).Get(), CComBSTR(vidList).Get(), CComBSTR(format).Get()),
                  S_OK);
    }

    // The events that answer an AddVBar.
    std::vector<std::string> TakeAnswers()
    {
        std::vector<std::string> events = TakeEvents();
        // The prefix keeps both AddDownload and AddDownloadErr and drops the events of the tasks
        // themselves.
        std::erase_if(events, [](const std::string& event) { return !event.starts_with("AddDownload"); });
        return events;
    }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(By, VBar, testing::Values(VBarRoad::Plugin, VBarRoad::Http),
                         testing::PrintToStringParamName());

TEST_P(VBar, AddsItsVideosInOrderWhenBatchesAnswerOutOfOrderAndOneFails)
{
    // 45 videos make batches of 20, 20 and 5.
    ScriptVBar("long", NumberedIds("v", 1, 45));
    host::ScriptHttp(BatchOf(21, 40), host::ConnectionFailure());
    // Holds the video batches, whose addresses contain commas, but lets the request for the series
    // itself through.
    host::HoldReplies(",");
    AddVBar("long");
    Settle();
    ASSERT_THAT(host::HeldReplies(),
                ElementsAre(EndsWith(BatchOf(1, 20)), EndsWith(BatchOf(21, 40)), EndsWith(BatchOf(41, 45))));
    EXPECT_THAT(host::Calls("RequestUnionInfo"), SizeIs(GetParam() == VBarRoad::Plugin ? 1 : 0));

    host::ReleaseReply(BatchOf(41, 45));
    host::ReleaseReply(BatchOf(21, 40));
    // Nothing is reported while the first batch is missing, although the other two are settled.
    // With the middle one failed, 20 + 5 = 25 tasks are added.
    EXPECT_THAT(TakeEvents(), IsEmpty());
    host::ReleaseReply(BatchOf(1, 20));
    EXPECT_THAT(TakeAnswers(), ElementsAre("AddDownload 25 Series long"));

    Labels expected = NumberedIds("v", 1, 20);
    std::ranges::copy(NumberedIds("v", 41, 45), std::back_inserter(expected));
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(Status("v1"), DOWNLOAD_STATUS_DOWNLOADING);
}

TEST_P(VBar, SavesTasksThatCarryTheVBarsAndTheirOwnDetails)
{
    Manager().LockDownload();
    AddVBar("A", L"a3", L"fhd");
    Settle();

    const CComPtr<IVideoDownloader2> task = Task("a3/fhd");
    ASSERT_TRUE(task);
    EXPECT_EQ(TextOf(*task, &IVideoDownloader2::get_VBarID), L"A");
    EXPECT_EQ(TextOf(*task, &IVideoDownloader2::get_VBarName), L"Series A");
    EXPECT_EQ(TextOf(*task, &IVideoDownloader2::get_PicUrl), L"http://pictures/a3");
    // The index is the place of a3 in the whole series, not in the list of one video that was
    // asked for.
    EXPECT_THAT(ContentOf(ListPath()), AllOf(HasSubstr(R"(n="Episode a3")"), HasSubstr(R"(vbarIndex="3")")));
    EXPECT_THAT(host::LoggedLines("[CDownloadManager2::AddVBar]bstrVBarID=A,bstrVIDList=a3,ulFormat=fhd"), SizeIs(1));
}

TEST_P(VBar, AddsTheListedVideosInTheListsOrderAndCountsOnlyNewOnes)
{
    // Of these entries the empty one, the differently cased A2, the b1 of another series and the
    // second a3 do not count, which leaves a3 and a1.
    AddVBar("A", L"a3||a1|A2|b1|a3");
    EXPECT_THAT(TakeAnswers(), ElementsAre("AddDownload 2 Series A"));
    // A list with only a separator names no video, whereas the empty text further down means the
    // whole series and adds the one video still missing.
    AddVBar("A", L"|");
    EXPECT_THAT(TakeAnswers(), ElementsAre("AddDownload 0 Series A"));
    AddVBar("A", L"");
    EXPECT_THAT(TakeAnswers(), ElementsAre("AddDownload 1 Series A"));
    EXPECT_THAT(Listed(), ElementsAre("a3", "a1", "a2"));
}

TEST_P(VBar, AddsNothingForAnotherVBarWithoutAFormatOrWithoutBatches)
{
    // The result answers for X, but its cover_id is Y. Its title is still used in the answer, with
    // no task added.
    host::ScriptHttp(
        "/union/vbar?ids=X",
        {.body = UnionReplyOf(UnionResultOf("X", "<title>Y</title><cover_id>Y</cover_id><video_ids>y</video_ids>"))});
    host::ScriptHttp("/union/video?ids=c1", {.status = 500});
    AddVBar("X");
    AddVBar("B", nullptr, nullptr);
    AddVBar("C");
    // X started at once, so it answers first. The other two waited, and C came last, so it goes
    // before B.
    EXPECT_THAT(TakeAnswers(), ElementsAre("AddDownload 0 Y", "AddDownload 0 Series C", "AddDownload 0 Series B"));
    EXPECT_THAT(Listed(), IsEmpty());
}

TEST_P(VBar, QueuedOnesStartNewestFirstWhateverTheAnswersBefore)
{
    // A is under way when the others arrive. They are then taken as C, "unknown" and B, and the
    // failure in between does not stop the queue.
    AddVBar("A", L"a2");
    AddVBar("B", nullptr, L"sd");
    AddVBar("unknown");
    AddVBar("C");
    EXPECT_THAT(TakeAnswers(), ElementsAre("AddDownload 1 Series A", "AddDownload 2 Series C", Failure("unknown"),
                                           "AddDownload 1 Series B"));
    EXPECT_THAT(Listed(), ElementsAre("a2", "c1", "c2", "b1/sd"));
}

TEST_P(VBar, ALongQueueOfRequestsThatCannotStartIsAnsweredInFull)
{
    // Enough to overflow the stack if each answer started the next request from within.
    constexpr size_t kRefused = 10'000;
    host::Set(host::kRefusedUrls, L"ids=refused");
    host::SetRecording(false);
    // A keeps the others waiting and B lies at the bottom of the queue, so B's answer can only
    // come after all 10,000 failures.
    AddVBar("A");
    AddVBar("B");
    for (size_t count = 0; count < kRefused; ++count)
        AddVBar("refused");

    const std::vector<std::string> answers = TakeAnswers();
    ASSERT_EQ(answers.size(), kRefused + 2);
    EXPECT_THAT(answers, Contains(Failure("refused")).Times(kRefused));
    EXPECT_EQ(answers.back(), "AddDownload 1 Series B");
}

TEST_P(VBar, OneAddedFromInsideAnEventGetsItsOwnAnswer)
{
    host::Set(host::kRefusedUrls, L"ids=refused");
    for (const char* id : {"D", "E"})
        ScriptVBar(id, {std::string(id) + "1"});
    // Each handler calls AddVBar while the manager is still raising an event, so the next request
    // arrives in the middle of handling the last.
    Events().During("StatusChange a1", [&] { AddVBar("C", L"c2", L"sd"); });
    Events().During("AddDownload 1 Series C", [&] { AddVBar("refused"); });
    Events().During(Failure("refused"), [&] {
        AddVBar("D");
        AddVBar("E");
    });

    AddVBar("A");
    AddVBar("B");
    // B was not yet added when A's event fired, or is still waiting; either way it is answered
    // after everything that the handlers added.
    EXPECT_THAT(TakeAnswers(),
                ElementsAre("AddDownload 3 Series A", "AddDownload 1 Series C", Failure("refused"),
                            "AddDownload 1 Series D", "AddDownload 1 Series E", "AddDownload 1 Series B"));
    EXPECT_THAT(Listed(), ElementsAre("a1", "a2", "a3", "c2/sd", "D1", "E1", "b1"));
}

TEST_P(VBar, AnAnswerCallsOffTheAutomaticStart)
{
    // Left alone, this paused task would start by itself after the delay. Even an answer that
    // reports a failure prevents that.
    PutList(ListItem("old"));
    AddVBar("unknown");
    Advance(kAutoStartDelayMs);
    EXPECT_EQ(Status("old"), DOWNLOAD_STATUS_PAUSED);

    // The control case: a new manager that gets no AddVBar does start the task after the same
    // delay.
    CloseManager();
    Manager();
    Advance(kAutoStartDelayMs);
    EXPECT_EQ(Status("old"), DOWNLOAD_STATUS_DOWNLOADING);
}
