#include "com/Files.h"
#include "com/Md5.h"
#include "com/Registry.h"
#include "host/Brenmar/Control.h"
#include "host/Programs/Contract.h"
#include "Support/ChildProcess.h"
#include "Support/HostTest.h"
#include "Support/HttpServer.h"

#include <algorithm>

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::ValuesIn;
using testing::WithParamInterface;

namespace
{
constexpr size_t kSize = 300'000;

// Runs PemloxHost.exe in the test's home folder, with the sample catalogue as its back end.
class Program : public CHostTest
{
protected:
    // Answers the output.
    std::string Run(CStringView arguments, DWORD expectedStatus = 0)
    {
        CChildProcess program(L"PemloxHost.exe", arguments, m_mapVariables);
        EXPECT_EQ(program.Wait(), expectedStatus) << ToUtf8(arguments) << " printed:\n" << program.Output();
        return program.Output();
    }

    // The lines of "list", with one blank between their words.
    std::vector<CStringW> List()
    {
        CStringW text = FromUtf8(Run(L"list"));
        const auto bothBlank = [](wchar_t left, wchar_t right) { return left == L' ' && right == L' '; };
        text.erase(std::unique(text.begin(), text.end(), bothBlank), text.end());
        return SplitNonEmpty(text, L'\n');
    }

    // The line that ends a run in which a task stopped or failed.
    std::string LogLine() const { return "See the log: " + ToUtf8(HomePath(L"Log\\Pemlox.log")) + '\n'; }

    std::map<CStringW, CStringW> m_mapVariables = {{L"PEMLOX_SERVER", L""}};
};

// The back end is a real server, which has the video "v1" in the format "hd".
class ProgramWithServer : public Program
{
protected:
    ProgramWithServer()
    {
        m_mapVariables[L"PEMLOX_SERVER"] = FromUtf8(m_server.Url());
        m_info.mutable_clips_info(0)->set_main_url(m_server.Url("/media"));
        m_info.mutable_clips_info(0)->set_cmd5(Md5Of(m_bytes));
        m_server.Serve("/vinfo", host::HttpReply{.body = m_info.SerializeAsString()});
        m_server.Serve("/media", host::HttpReply{.body = m_bytes});
    }

    // Where each request for the video's bytes asked them to start.
    std::vector<uint64_t> MediaRequests() const
    {
        std::vector<uint64_t> starts;
        for (const host::HttpRequest& request : m_server.Requests())
        {
            if (request.url == "/media")
                starts.push_back(request.rangeStart);
        }
        return starts;
    }

    const std::string m_bytes = SampleBytes(kSize);
    ZelProto::VodVideoInfo m_info = host::MakeVinfo("v1", "hd", kSize);
    CHttpServer m_server;
};

TEST_F(ProgramWithServer, LeavesAPlayableCopyThatIsCompleteAtTheNextStart)
{
    EXPECT_THAT(Run(L"video v1"), HasSubstr("completed   v1 hd"));

    EXPECT_THAT(FilesBelow(HomePath(L"cache")), ElementsAre("v1.hd"));
    EXPECT_TRUE(ContentOf(HomePath(L"cache\\v1.hd")) == m_bytes);

    ZelProto::VodVideoInfo saved;
    ASSERT_TRUE(saved.ParseFromString(ContentOf(HomePath(L"xml\\0\\vinfo\\v1.hd.hd.0.info"))));
    EXPECT_EQ(saved.SerializeAsString(), m_info.SerializeAsString());

    const std::vector<std::string> shortcuts = FilesBelow(HomePath(L"downloads"));
    ASSERT_THAT(shortcuts, ElementsAre(EndsWith(".url")));
    EXPECT_THAT(ContentOf(HomePath(L"downloads\\" + FromUtf8(shortcuts[0]))), HasSubstr("pemlox://sso/videoid=v1&"));

    EXPECT_THAT(List(), ElementsAre(L"v1 hd COMPLETED 300000"));
    EXPECT_THAT(Run(L"video v1 hd"), HasSubstr("up to date"));
    EXPECT_THAT(MediaRequests(), ElementsAre(0));
}

TEST_F(ProgramWithServer, ResumesWhereItWasKilled)
{
    m_server.StallAfter(kSize / 2);
    CChildProcess first(L"PemloxHost.exe", L"video v1", m_mapVariables);
    const CStringW partialFile = HomePath(L"cache\\v1.hd+partial");
    PumpUntil([&] { return !ReadWholeFile(partialFile).value_or("").empty(); });
    PumpUntil([&] { return IsFile(HomePath(L"xml\\0\\PxDownload.xml")); });
    first.Kill();
    m_server.Resume();

    const size_t kept = ContentOf(partialFile).size();
    EXPECT_FALSE(IsFile(HomePath(L"cache\\v1.hd")));
    EXPECT_THAT(List(), ElementsAre(HasSubstr(L"v1 hd PAUSED")));

    Run(L"video v1");
    EXPECT_THAT(MediaRequests(), ElementsAre(0, kept));
    EXPECT_TRUE(ContentOf(HomePath(L"cache\\v1.hd")) == m_bytes);
}

TEST_F(ProgramWithServer, FailsWhenTheBytesAreNotTheAnnouncedOnes)
{
    m_server.Serve("/media", host::HttpReply{.body = std::string(kSize, 'x')});

    EXPECT_THAT(Run(L"video v1", 1), HasSubstr("2002 下载出错[错误码:1510002]，请稍后重试"));
    EXPECT_THAT(FilesBelow(HomePath(L"cache")), Not(Contains("v1.hd")));
}

TEST_F(Program, AddsAWholeVBarInTheFormatAskedFor)
{
    EXPECT_THAT(Run(L"vbar shanhai sd"), HasSubstr("山海小记, 3 new"));
    EXPECT_THAT(List(), ElementsAre(L"shanhai01 sd COMPLETED 3000000", L"shanhai02 sd COMPLETED 1500000",
                                    L"shanhai03 sd COMPLETED 1200000"));
}

TEST_F(Program, ToursASeriesAndAGameAndFindsThemDoneTheSecondTime)
{
    const std::string first = Run(L"");
    EXPECT_THAT(first, HasSubstr("completed   shanhai03 hd  山海小记 第3集\n"));
    EXPECT_THAT(first, EndsWith("installed   xingtu  星途\n"));
    EXPECT_TRUE(IsFile(HomePath(L"games\\xingtu\\bin\\game.exe")));
    // Where the game is found: in this test's own registry, which the installer took on from the console host.
    EXPECT_EQ(
        ReadRegistryString(HKEY_CURRENT_USER, host::kSampleGamesKey + CStringW(L"xingtu"), host::kSampleGameValue),
        HomePath(L"games\\xingtu"));

    const std::string second = Run(L"");
    EXPECT_THAT(second, Not(HasSubstr("started")));
    EXPECT_THAT(second, EndsWith("up to date  xingtu  星途\n"));
    EXPECT_THAT(List(), Contains(HasSubstr(L"xingtu game COMPLETED")));
}

TEST_F(Program, EndsWithOneWhenNothingCanBeDownloaded)
{
    EXPECT_THAT(Run(L"video nowhere", 1), EndsWith("2002 视频不存在或已下架\n" + LogLine()));
    EXPECT_THAT(Run(L"vbar nowhere", 1), EndsWith("下载任务添加失败！\n" + LogLine()));

    PutFile(HomePath(L"host.ini"), "[Host]\nOnline=0\n");
    EXPECT_THAT(Run(L"video shanhai01", 1), EndsWith("stopped     shanhai01 hd  shanhai01\n" + LogLine()));
}

// A run whose task stops, or fails for a reason that its events cannot tell.
struct UnexplainedEnd
{
    const char* name;
    const char* settings;
    const wchar_t* arguments;
    const char* lastEvent;
};

void PrintTo(const UnexplainedEnd& end, std::ostream* out)
{
    *out << end.name;
}

constexpr UnexplainedEnd kUnexplainedEnds[] = {
    {"NoSlot", "[Download]\nNewMaxTaskNum=0\n", L"video shanhai01", "stopped     shanhai01 hd  shanhai01"},
    {"NoCommandObject", "[Available]\nGetCommuInst=0\n", L"video shanhai01",
     "failed      shanhai01 hd  2001 网络状况异常，请尝试刷新网络后重试"},
    {"NoInstallerCheck", "[Available]\nSolvane.dll=0\n", L"", "failed      xingtu  星途: the installer did not start"},
};

class ProgramThatEnds : public Program, public WithParamInterface<UnexplainedEnd>
{
};

TEST_P(ProgramThatEnds, SaysWhereTheLogIs)
{
    PutFile(HomePath(L"host.ini"), GetParam().settings);

    EXPECT_THAT(Run(GetParam().arguments, 1), EndsWith(GetParam().lastEvent + ("\n" + LogLine())));
    EXPECT_TRUE(IsFile(HomePath(L"Log\\Pemlox.log")));
}

INSTANTIATE_TEST_SUITE_P(, ProgramThatEnds, ValuesIn(kUnexplainedEnds), testing::PrintToStringParamName());

TEST_F(Program, AnswersBadUsageWithTwoAndTouchesNothing)
{
    for (const wchar_t* arguments : {L"fetch", L"video", L"video \"\"", L"vbar a b c", L"list all", L"\"\""})
        EXPECT_THAT(Run(arguments, 2), IsEmpty());
    EXPECT_THAT(Run(L"--help"), HasSubstr("video VID [FORMAT]"));
    EXPECT_FALSE(IsDirectory(HomePath(L"xml")));
}
}  // namespace
