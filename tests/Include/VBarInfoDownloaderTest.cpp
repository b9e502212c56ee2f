#include "Include/VBarInfoDownloader.h"

#include "Support/HostTest.h"
#include "Support/UnionReplies.h"

#include <fmt/format.h>

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using Union::UnionFieldType;

namespace
{

// Replies that hold nothing usable, although some of them carry the result.
std::vector<host::HttpReply> UselessReplies(const std::string& result)
{
    const std::string whole = UnionReplyOf(result);
    std::string deep;
    for (int depth = 0; depth < 10'000; ++depth)
        deep += "<a>";
    return {
        host::ConnectionFailure(),
        {.body = ""},
        {.body = whole.substr(0, whole.size() - 3)},
        {.body = R"({"errorno":0})"},
        {.body = std::string("\xFF\0<", 3)},
        {.body = deep},
        {.body = "<?xml version='1.0'?><!-- no root -->"},
        {.body = XmlElement("root", result)},
        {.body = XmlElement("root", "<errorno/>" + result)},
        {.body = XmlElement("root", "<errorno>4294967296</errorno><errormsg>%s%n{}</errormsg>" + result)},
        {.body = UnionReplyOf("<results/><results>text</results>" + XmlElement("wrapped", result))},
    };
}

// An answer is kept as "failed", or as the videos with their places: "v1@1 v2@2 ".
class VBarInfo : public CHostTest, public testing::WithParamInterface<VBarRoad>, protected IVBarInfoDownloaderCallback
{
protected:
    VBarInfo()
    {
        UseRoad(GetParam());
        ScriptVideoBatches();
    }

    void Request(const CStringW& id, const Union::UnionInfoFields& videoFields = {{kVidField}})
    {
        m_downloader->GetUnionVBarInfo(
            id, {{kVideoIdsField, UnionFieldType::StringList}, {kClipIdsField, UnionFieldType::StringList}},
            videoFields);
    }

    std::vector<std::string> TakeAnswers()
    {
        Settle();
        return std::exchange(m_vecAnswers, {});
    }

    std::vector<std::string> AnswersTo(const CStringW& id)
    {
        Request(id);
        return TakeAnswers();
    }

    void OnVBarInfoDownloadComplete(bool ok, std::shared_ptr<Union::UnionInfoNode> node) override
    {
        EXPECT_TRUE(host::IsOnThread(host::Thread::Main));
        EXPECT_FALSE(m_downloader->IsBusy());
        ASSERT_EQ(ok, node != nullptr);
        std::string answer = ok ? "" : "failed";
        for (const auto& video : ok ? node->children : Union::UnionInfoNodes())
        {
            answer += fmt::format("{}@{} ", ToUtf8(Union::GetStringField(*video, kVidField)),
                                  Union::GetIntField(*video, kIndexField));
        }
        m_vecAnswers.push_back(answer);
    }

    std::vector<std::string> m_vecAnswers;
    std::optional<CVBarInfoDownloader> m_downloader{std::in_place, static_cast<IVBarInfoDownloaderCallback&>(*this)};
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(By, VBarInfo, testing::Values(VBarRoad::Plugin, VBarRoad::Http),
                         testing::PrintToStringParamName());

TEST_P(VBarInfo, PlacesTheAnsweredVideosInTheOrderOfTheList)
{
    const struct
    {
        std::vector<std::string> listed;
        std::string results;
        std::string answer;
    } cases[] = {
        {{"a", "b", "c", "d"}, VideoResultOf("d") + VideoResultOf("A") + VideoResultOf("b"), "b@2 d@4 "},
        {{"a", "b", "a"}, VideoResultOf("a") + VideoResultOf("b"), "a@3 b@2 a@3 "},
        {{"a"}, VideoResultOf("y") + VideoResultOf("x"), "y@0 x@0 "},
        {{"a", "b", "c", "d", "e"},
         UnionResultOf("", "<vid>a</vid>") +
             "<results><id>b</id><retcode>5</retcode><fields><vid>b</vid></fields></results>"
             "<results><id>c</id><fields><vid>c</vid></fields></results>"
             "<results><id>d</id><retcode>0</retcode></results>" +
             UnionResultOf("other", "<vid>e</vid>"),
         "e@5 "},
    };
    for (const auto& [listed, results, answer] : cases)
    {
        ScriptVBar("c1", listed);
        host::ScriptHttp("/union/video", {.body = UnionReplyOf(results)});
        EXPECT_THAT(AnswersTo(L"c1"), ElementsAre(answer));
    }
}

TEST_P(VBarInfo, TakesTheClipsOfAVBarWithoutVideos)
{
    ScriptVBar("c1", {"x", "y"}, "clips_ids");
    EXPECT_THAT(AnswersTo(L"c1"), ElementsAre("x@1 y@2 "));
}

TEST_P(VBarInfo, AsksForNoBatchWithoutIdsOrFields)
{
    ScriptVBar("bare", {});
    ScriptVBar("full", {"a"});
    host::HoldReplies("/union/video");

    EXPECT_THAT(AnswersTo(L"bare"), ElementsAre(""));
    Request(L"full", {});
    EXPECT_THAT(TakeAnswers(), ElementsAre(""));
}

TEST_P(VBarInfo, EncodesTheIdsInUrlsButNotTheCommasBetweenThem)
{
    host::ScriptHttp("/union/vbar", {.body = UnionReplyOf(UnionResultOf("c", "<video_ids>a&amp;k=1,b</video_ids>"
                                                                             "<video_ids>%s#剧</video_ids>"))});
    host::HoldReplies();
    Request(L"c&x=%d/");
    EXPECT_THAT(host::HeldReplies(), ElementsAre(EndsWith("/union/vbar?ids=c%26x%3D%25d%2F")));

    host::ReleaseReplyAt(0);
    Settle();
    EXPECT_THAT(host::HeldReplies(), ElementsAre(EndsWith("/union/video?ids=a%26k%3D1%2Cb,%25s%23%E5%89%A7,")));
}

TEST_P(VBarInfo, FailsOnceWhenTheVBarsReplyIsUseless)
{
    for (const host::HttpReply& reply : UselessReplies(UnionResultOf("c1", "<video_ids>a</video_ids>")))
    {
        host::ScriptHttp("/union/vbar", reply);
        EXPECT_THAT(AnswersTo(L"c1"), ElementsAre("failed")) << reply.body.substr(0, 100);
    }
}

TEST_P(VBarInfo, SucceedsOnceWithoutVideosWhenABatchsReplyIsUseless)
{
    ScriptVBar("c1", {"a"});
    for (const host::HttpReply& reply : UselessReplies(VideoResultOf("a")))
    {
        host::ScriptHttp("/union/video", reply);
        EXPECT_THAT(AnswersTo(L"c1"), ElementsAre("")) << reply.body.substr(0, 100);
    }
}

TEST_P(VBarInfo, ReadsTheBodyOfAFailedBatch)
{
    ScriptVBar("c1", {"a"});
    host::ScriptHttp("/union/video", {.status = 500, .body = UnionReplyOf(VideoResultOf("a"))});
    EXPECT_THAT(AnswersTo(L"c1"), ElementsAre("a@1 "));
}

TEST_P(VBarInfo, CountsARequestThatNeverStartedAsFailed)
{
    ScriptVBar("c1", NumberedIds("v", 1, 21));
    const std::pair<CStringW, std::string> cases[] = {
        {L"/union/vbar", "failed"},
        {L"/union/video", ""},
        {L"ids=v1,", "v21@21 "},
    };
    for (const auto& [refused, answer] : cases)
    {
        host::Set(host::kRefusedUrls, refused);
        EXPECT_THAT(AnswersTo(L"c1"), ElementsAre(answer));
    }
}

TEST_P(VBarInfo, AnswersOnceWhenTheHostGivesTwoBatchesOneTaskId)
{
    // The first reply seems to be the last one outstanding, and the second comes after the end.
    ScriptVBar("c1", NumberedIds("v", 1, 21));
    host::Set(host::kSharedIdUrls, L"/union/video");
    EXPECT_THAT(AnswersTo(L"c1"), ElementsAre(StartsWith("v1@1 v2@2 ")));
}

TEST_P(VBarInfo, LogsItsBatchesUnderTheNameOfTheirStart)
{
    ScriptVBar("c1", NumberedIds("v", 1, 21));
    host::ScriptHttp("ids=v21,", {.status = 500});
    EXPECT_THAT(AnswersTo(L"c1"), ElementsAre(StartsWith("v1@1 ")));

    const std::string start = "[CMultiDownloadTaskMgr::Start]";
    const std::string reply = "[CMultiDownloadTaskMgr::Start::<lambda_1>::operator ()]";
    EXPECT_THAT(host::LoggedLines("[CMultiDownloadTaskMgr::"),
                ElementsAre(EndsWith(start + "task num = 2"), HasSubstr(start + "task id ="),
                            HasSubstr(start + "task id ="), HasSubstr(reply + "task id = "),
                            AllOf(HasSubstr(reply + "dwErrorCode = 500, url = "), EndsWith("ids=v21,")),
                            EndsWith("[CMultiDownloadTaskMgr::OnAllTaskComplete]task num = 2")));
}

TEST_P(VBarInfo, DropsItsAnswerWhenDestroyedInEitherStage)
{
    ScriptVBar("c1", {"a"});
    for (const char* route : {"/union/vbar", "/union/video"})
    {
        m_downloader.emplace(static_cast<IVBarInfoDownloaderCallback&>(*this));
        host::HoldReplies(route);
        EXPECT_THAT(AnswersTo(L"c1"), IsEmpty());
        EXPECT_TRUE(m_downloader->IsBusy());

        m_downloader.reset();
        host::ReleaseReplies();
        EXPECT_THAT(TakeAnswers(), IsEmpty());
    }
}
