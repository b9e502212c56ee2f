#include "Include/UnionInfo.h"

#include "Include/UnionReply.h"
#include "Support/HostTest.h"
#include "Support/UnionReplies.h"

#include <climits>

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;
using testing::UnorderedElementsAre;
using Union::UnionFieldType;

namespace
{

Union::UnionInfoNode ReadFields(const std::string& content, const Union::UnionInfoFields& fields)
{
    const Union::CUnionReply reply(UnionReplyOf(UnionResultOf("id", content)));
    Union::UnionInfoNode node;
    Union::ParseUnionInfoFields(node, reply.Results().at(0).fields, fields);
    return node;
}

class UnionInfo : public CHostTest, protected Union::IUnionInfoDownloaderCallback
{
protected:
    bool Download(const std::string& path, const std::vector<CStringW>& ids = {})
    {
        return m_downloader->DownloadUnionInfo(ids, FromUtf8(host::ServerUrl() + path), {{"title"}});
    }

    void OnUnionInfoDownloaded(Union::CUnionInfoDownloader*, const Union::UnionInfoNodes& results) override
    {
        EXPECT_TRUE(host::IsOnThread(host::Thread::Main));
        std::string answer;
        for (const auto& node : results)
        {
            answer += ToUtf8(FormatText(L"(%s %d %s)", node->id, node->retcode, Union::GetStringField(*node, "title")));
        }
        m_vecAnswers.push_back(answer);
        if (m_onAnswer)
            std::exchange(m_onAnswer, nullptr)();
    }

    std::vector<std::string> m_vecAnswers;
    std::function<void()> m_onAnswer;  // Once, after the answer is kept.
    std::optional<Union::CUnionInfoDownloader> m_downloader{std::in_place,
                                                            static_cast<IUnionInfoDownloaderCallback&>(*this)};
};

}  // namespace

TEST(UnionReply, ReadsNumbersFromTheStartOfATextAndClampsThem)
{
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"", std::nullopt},
        {"<nested>1</nested>", std::nullopt},
        {" -12px", -12},
        {"x12", 0},
        {"0x10", 0},
        {"<!-- note -->7", 7},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(Union::CUnionReply(XmlElement("root", XmlElement("errorno", text))).ErrorNumber(), number) << text;
}

TEST(UnionReply, LeavesTheTextAloneUnlessThereIsOne)
{
    const Union::CUnionReply reply(UnionReplyOf(UnionResultOf("id", "<blank/><name>剧集 &amp; more</name>")));
    const tinyxml2::XMLElement* fields = reply.Results().at(0).fields;

    BSTR untouched = nullptr;
    EXPECT_EQ(GetChildElementText(nullptr, "name", &untouched), E_INVALIDARG);
    EXPECT_EQ(GetChildElementText(fields, "name", nullptr), E_INVALIDARG);
    EXPECT_EQ(GetChildElementText(fields, "blank", &untouched), S_FALSE);
    EXPECT_EQ(GetChildElementText(fields, "Name", &untouched), S_FALSE);
    EXPECT_EQ(untouched, nullptr);
    EXPECT_EQ(ReadChildText(fields, "name"), L"剧集 & more");
}

TEST(UnionFields, AreReadByTypeAndAllGetAnEntry)
{
    const Union::UnionInfoFields fields = {
        {"n", UnionFieldType::Int},
        {"ns", UnionFieldType::IntList},
        {"s", UnionFieldType::String},
        {"ss", UnionFieldType::StringList},
        {"plus", UnionFieldType::PlusSeparatedList},
    };

    const Union::UnionInfoNode full = ReadFields("<n>3rd</n><n>4</n><ns>1</ns><ns/><ns>x</ns><s>一</s><s>二</s>"
                                                 "<ss>a</ss><ss/><other/><ss>b</ss><plus>a++b</plus>",
                                                 fields);
    EXPECT_THAT(full.intFields, ElementsAre(Pair("n", 3)));
    EXPECT_THAT(full.intListFields, ElementsAre(Pair("ns", ElementsAre(1, 0))));
    EXPECT_THAT(full.stringFields, ElementsAre(Pair("s", L"一")));
    EXPECT_THAT(full.stringListFields,
                ElementsAre(Pair("plus", ElementsAre(L"a", L"", L"b")), Pair("ss", ElementsAre(L"a", L"b"))));

    const Union::UnionInfoNode empty = ReadFields("", fields);
    EXPECT_THAT(empty.intFields, ElementsAre(Pair("n", 0)));
    EXPECT_THAT(empty.intListFields, ElementsAre(Pair("ns", IsEmpty())));
    EXPECT_THAT(empty.stringFields, ElementsAre(Pair("s", L"")));
    EXPECT_THAT(empty.stringListFields, ElementsAre(Pair("plus", IsEmpty()), Pair("ss", IsEmpty())));
}

TEST(UnionFields, EndAtAnUnknownType)
{
    const Union::UnionInfoNode node = ReadFields("<a>1</a><c>3</c>", {{"a"}, {"b", UnionFieldType{}}, {"c"}});
    EXPECT_THAT(node.stringFields, ElementsAre(Pair("a", L"1")));
}

TEST_F(UnionInfo, KeepsFailedResultsWithoutTheirFields)
{
    const std::string fields = "<fields><title>T</title></fields>";
    host::ScriptHttp("/info", {.body = UnionReplyOf(UnionResultOf("good", "<title>T</title>") + UnionResultOf("", "") +
                                                    "<results><id>failed</id><retcode>5</retcode>" + fields +
                                                    "</results><results><id>codeless</id>" + fields + "</results>")});
    ASSERT_TRUE(Download("/info"));
    Settle();
    EXPECT_THAT(m_vecAnswers, ElementsAre("(good 0 T)(failed 5 )(codeless -1 )"));
}

TEST_F(UnionInfo, IgnoresTheAnswerToAnOlderRequest)
{
    host::ScriptHttp("/old", {.body = UnionReplyOf(UnionResultOf("old", ""))});
    host::ScriptHttp("/new", {.body = UnionReplyOf(UnionResultOf("new", ""))});

    // The older reply has left the network thread before the newer request is made.
    ASSERT_TRUE(Download("/old"));
    host::HoldThread(host::Thread::Main);
    Settle();
    ASSERT_TRUE(Download("/new"));
    host::ResumeThread(host::Thread::Main);
    Settle();

    EXPECT_THAT(m_vecAnswers, ElementsAre("(new 0 )"));

    const std::string request = "[Union::CUnionInfoDownloader::DownloadUnionInfo]";
    const std::string completion = "[Union::CUnionInfoDownloader::DownloadUnionInfo::<lambda_1>::operator ()]";
    const std::string sequel =
        "[Union::CUnionInfoDownloader::DownloadUnionInfo::<lambda_1>::operator ()::<lambda_1>::operator ()]";
    EXPECT_THAT(host::LoggedLines("CUnionInfoDownloader::"),
                UnorderedElementsAre(HasSubstr(request + "Begin id=0,url="), HasSubstr(request + "Begin id="),
                                     EndsWith(completion + "Finish id=%d, url=%s"),
                                     EndsWith(completion + "Finish id=%d, url=%s"),
                                     AllOf(HasSubstr(completion + "taskid="), EndsWith(" ignore")),
                                     HasSubstr(sequel + "MainThread Finish id=")));
}

TEST_F(UnionInfo, AnswersARequestThatFinishedBeforeItsIdWasKnown)
{
    host::Set(host::kHeldBackUrls, L"/info");
    ASSERT_TRUE(Download("/info"));
    EXPECT_THAT(m_vecAnswers, IsEmpty());
    Settle();
    EXPECT_THAT(m_vecAnswers, ElementsAre(""));
}

TEST_F(UnionInfo, AsksThePluginInsteadOfTheUrlWhenThereAreIds)
{
    ScriptVBar("c1", {});
    ASSERT_TRUE(Download("/unused", {L"c1"}));
    Settle();
    EXPECT_THAT(m_vecAnswers, ElementsAre("(c1 0 Series c1)"));
    EXPECT_THAT(host::Recorded().requests, IsEmpty());

    host::SetAvailable(kDataPluginModule, false);
    EXPECT_FALSE(Download("/unused", {L"c1"}));
    Settle();
    EXPECT_THAT(m_vecAnswers, SizeIs(1));
}

TEST_F(UnionInfo, LetsItsOwnerAskThePluginAgainFromInsideItsAnswer)
{
    ScriptVBar("c2", {});
    m_onAnswer = [this] { EXPECT_TRUE(Download("/unused", {L"c2"})); };
    ASSERT_TRUE(Download("/unused", {L"unknown"}));
    Settle();
    EXPECT_THAT(m_vecAnswers, ElementsAre("", "(c2 0 Series c2)"));
}
