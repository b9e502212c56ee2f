#include "Support/ChildProcess.h"
#include "Support/HostTest.h"
#include "Support/HttpServer.h"

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

namespace
{

class CallCommand : public CHostTest
{
protected:
    // Answers the output. The JSON is written with single quotes.
    static std::string Run(const std::string& method, const std::string& json, DWORD expectedStatus = 0)
    {
        std::string arguments = "call " + method + " \"";
        for (const char character : json)
            arguments += character == '\'' ? std::string("\\\"") : std::string(1, character);

        CChildProcess program(L"PemloxHost.exe", FromUtf8(arguments + '"'));
        EXPECT_EQ(program.Wait(), expectedStatus) << arguments << " printed:\n" << program.Output();
        return program.Output();
    }
};

TEST_F(CallCommand, PrintsTheHostCommandAndThenTheAnswer)
{
    EXPECT_EQ(Run("search", "{'keyword':'山 海'}"), "pemlox://openSearchPage/keyword=山 海&qs=\n{\"code\":0}\n");
    EXPECT_EQ(Run("Search", "{}", 2), "");
}

TEST_F(CallCommand, DownloadsAGameWhoseStatusTheNextCallReports)
{
    const std::string bytes = SampleBytes(100'000);
    CHttpServer server;
    server.Serve("/setup", {.body = bytes});

    EXPECT_THAT(Run("gameOper", "{'oper':'download','gameId':'g','gameName':'G','url':'" + server.Url("/setup") + "'}"),
                AllOf(StartsWith("pemlox://GameDownloadList/gamename=G\n"), EndsWith("\n{\"code\":0}\n")));
    EXPECT_TRUE(ContentOf(HomePath(L"games\\g.exe")) == bytes);
    EXPECT_THAT(Run("gameOper", "{'oper':'status','gameId':'g'}"),
                HasSubstr(R"("downloadProgress":1.0,"downloadState":2,)"));

    Run("gameOper", "{'oper':'download','gameId':'h','url':'" + server.Url("/missing") + "'}", 1);
}

}  // namespace
