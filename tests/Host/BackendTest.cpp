#include "Support/HostTest.h"
#include "Support/HttpServer.h"

#include <optional>

using testing::Contains;

namespace
{
class Backend : public CHostTest
{
protected:
    Backend()
    {
        m_server.Serve("/file", {.body = m_bytes, .headers = {"X-Kind: sample"}});
        host::ScriptHttp("/scripted", {.body = m_bytes, .headers = {"X-Kind: sample"}});
    }

    const std::string m_bytes = SampleBytes(300'000);
    CHttpServer m_server;
};

TEST_F(Backend, AServerAndAScriptAnswerRangesAndCancellationAlike)
{
    for (const std::string& url : {m_server.Url("/file?a=1"), host::ServerUrl() + "/scripted"})
    {
        SCOPED_TRACE(url);
        const host::HttpReply whole = host::Fetch({url});
        EXPECT_EQ(whole.status, 200);
        EXPECT_TRUE(whole.body == m_bytes);
        EXPECT_THAT(whole.headers, Contains("X-Kind: sample"));

        const host::HttpReply rest = host::Fetch({.url = url, .rangeStart = 1000});
        EXPECT_EQ(rest.status, 206);
        EXPECT_EQ(rest.contentLength, m_bytes.size() - 1000);
        EXPECT_TRUE(rest.body == m_bytes.substr(1000));

        EXPECT_EQ(host::Fetch({.url = url, .rangeStart = m_bytes.size()}).status, host::kRangeNotSatisfiable);
        EXPECT_EQ(host::Fetch({url}, [](const auto&, auto) { return false; }).error, DWORD{ERROR_CANCELLED});
    }
}

TEST_F(Backend, APostArrivesWithItsHeadersAndBodyAndItsEscapesIntact)
{
    const host::HttpReply reply =
        host::Fetch({m_server.Url("/none?ids=a%26b%20c,"), "POST", {"A: 1", "", "B: 2"}, "{}"});
    EXPECT_EQ(reply.status, 404);

    const host::HttpRequest received = m_server.Requests().at(0);
    EXPECT_EQ(received.method + ' ' + received.url + ' ' + received.body, "POST /none?ids=a%26b%20c, {}");
    EXPECT_THAT(received.headers, testing::IsSupersetOf({"A: 1", "B: 2"}));
}

TEST_F(Backend, ABodyThatIsCutShortIsDeliveredAsFarAsItGoesAndFails)
{
    constexpr size_t kSent = 1234;
    std::optional<CHttpServer> server(std::in_place);
    server->Serve("/file", {.body = m_bytes});
    server->StallAfter(kSent);
    const host::HttpRequest request{server->Url("/file")};

    size_t received = 0;
    const host::HttpReply reply = host::Fetch(request, [&](const host::HttpReply&, std::string_view bytes) {
        received += bytes.size();
        if (received == kSent)
            server.reset();
        return true;
    });
    EXPECT_EQ(received, kSent);
    EXPECT_NE(reply.error, DWORD{ERROR_SUCCESS});
}
}  // namespace
