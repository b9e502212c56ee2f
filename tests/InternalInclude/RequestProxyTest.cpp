#include "InternalInclude/KoDataPlugin/KoUrlManagerProxyBindReport.h"

#include "Brenmar/HttpPolicy.h"
#include "com/Lifetime.h"
#include "host/Control.h"
#include "HostServices/MainThreadQueue.h"
#include "HostServices/ThreadDispatcher.h"
#include "Support/HostTest.h"
#include "Support/HttpServer.h"

#include <gmock/gmock.h>

namespace
{
using namespace UtilKo::Network;
using namespace std::string_literals;
using host::Thread;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::SizeIs;

constexpr wchar_t kUrl[] = L"http://api.pemlox.example/route?id=1";

class RequestProxy : public CHostTest
{
protected:
    // Starts the request; its callback checks the thread that it runs on and keeps the reply.
    KoUrlTaskVisitor Begin(const KoUrlRequestSimpleGenerator& request,
                           CallbackScheduler scheduler = CallbackScheduler::MainThread, Thread expected = Thread::Main)
    {
        return KoUrlManagerProxyBindReport::BeginRequest(request, scheduler,
                                                         [replies = m_spReplies, expected](IUrlTask* task) {
                                                             EXPECT_TRUE(host::IsOnThread(expected));
                                                             replies->push_back(ReadReply(task));
                                                         });
    }

    // The replies since the last call. By then no callback may be left alive.
    std::vector<UrlReply> SettledReplies()
    {
        Settle();
        EXPECT_EQ(m_spReplies.use_count(), 1);
        return std::exchange(*m_spReplies, {});
    }

    host::StartedRequest AsSent(const KoUrlRequestSimpleGenerator& request)
    {
        Begin(request);
        Settle();
        return host::Recorded().requests.back();
    }

    host::StartedRequest AsSent(const wchar_t* url) { return AsSent(KoUrlRequestSimpleGenerator(url)); }

    const std::shared_ptr<std::vector<UrlReply>> m_spReplies = std::make_shared<std::vector<UrlReply>>();
};

TEST_F(RequestProxy, DeliversARealServersReplyOnceOnTheChosenThread)
{
    CHttpServer server;
    server.Serve("/echo", [](const host::HttpRequest& request) {
        return host::HttpReply{.body = request.method + ' ' + request.body};
    });

    const std::pair<CallbackScheduler, Thread> cases[] = {
        {CallbackScheduler::Immediate, Thread::Reply},
        {CallbackScheduler::MainThread, Thread::Main},
        {CallbackScheduler::WorkThread, Thread::Work},
    };
    for (const auto& [scheduler, thread] : cases)
    {
        KoUrlRequestSimpleGenerator request(FromUtf8(server.Url("/echo")));
        request.SetBody("a\0b"s);
        const KoUrlTaskVisitor visitor = Begin(request, scheduler, thread);
        EXPECT_THAT(SettledReplies(), ElementsAre(testing::FieldsAre(visitor.GetId(), false, 0, 200, "POST a\0b"s)));
    }

    const auto reports = host::Recorded().requestStatuses;
    ASSERT_THAT(reports, SizeIs(3));
    EXPECT_EQ(ToUtf8(reports[0].url), server.Url("/echo"));
    EXPECT_EQ(std::tie(reports[0].errorMajor, reports[0].statusCode, reports[0].requestKind), std::tuple(0, 200, 2));
    EXPECT_THAT(host::LoggedLines(), IsEmpty());
    EXPECT_EQ(GetModuleLockCount(), 0);
}

TEST_F(RequestProxy, ReportsAndLogsAFailureWithoutItsCredentials)
{
    const std::string usKey = business::GetUsKeyHeader()[1];
    host::ScriptHttp("/route", {.status = 503, .headers = {"Server: x", "Set-Cookie: a=b", "authorization: c", usKey}});
    Begin(KoUrlRequestSimpleGenerator(kUrl));

    EXPECT_THAT(SettledReplies(), ElementsAre(testing::FieldsAre(testing::_, true, 503, 503, "")));
    EXPECT_EQ(host::Recorded().requestStatuses.at(0).statusCode, 503);
    EXPECT_THAT(
        host::LoggedLines(),
        ElementsAre(EndsWith("[UtilKo::Network::KoUrlManagerProxyBindReport::BeginRequest::<lambda_1>::operator ()]"
                             "url=http://api.pemlox.example/route?id=1, errcode.major=2,errcode.other=503, "
                             R"(header={"code":0,"header":["Server: x","Set-Cookie","authorization",")" +
                             usKey.substr(0, usKey.find(':')) + "\"]} ")));
}

TEST_F(RequestProxy, FailsAHeldBackUrlAtOnceButStillOnTheChosenThread)
{
    host::Set(host::kHeldBackUrls, L"/route");
    EXPECT_TRUE(Begin(KoUrlRequestSimpleGenerator(kUrl)).IsStarted());
    EXPECT_THAT(*m_spReplies, IsEmpty());
    Begin(KoUrlRequestSimpleGenerator(kUrl), CallbackScheduler::Immediate);
    EXPECT_THAT(*m_spReplies, SizeIs(1));

    const auto failed = testing::Field(&UrlReply::failed, true);
    EXPECT_THAT(SettledReplies(), ElementsAre(failed, failed));
    EXPECT_THAT(host::Recorded().requests, IsEmpty());
}

TEST_F(RequestProxy, DeliversOnceWhenTheHostRefusesToDispatch)
{
    host::ScriptHttp("/route", {.body = "x"});
    host::RefusePosts(Thread::Main);
    host::RefusePosts(Thread::Work);
    Begin(KoUrlRequestSimpleGenerator(kUrl));
    Begin(KoUrlRequestSimpleGenerator(kUrl), CallbackScheduler::WorkThread, Thread::Reply);
    Settle();
    EXPECT_THAT(*m_spReplies, SizeIs(1));

    host::RefusePosts(Thread::Main, false);
    host::RefusePosts(Thread::Work, false);
    RunMainThreadQueue();
    const auto delivered = testing::FieldsAre(testing::_, false, 0, 200, "x");
    EXPECT_THAT(SettledReplies(), ElementsAre(delivered, delivered));
    EXPECT_THAT(host::Recorded().requestStatuses, SizeIs(2));
}

TEST_F(RequestProxy, SaysSoWhenNothingWasStarted)
{
    host::Set(host::kRefusedUrls, L"/route");
    for (const wchar_t* url : {L"", L"file:///c:/secret", kUrl})
    {
        KoUrlRequestSimpleGenerator request(url);
        request.AddHeader("A: b");
        request.SetBody("body");
        const KoUrlTaskVisitor visitor = Begin(request);
        EXPECT_FALSE(visitor.IsStarted());
        EXPECT_EQ(visitor.GetId(), 0);
    }
    EXPECT_THAT(SettledReplies(), IsEmpty());
}

TEST_F(RequestProxy, AHeaderCannotBringAnotherLine)
{
    KoUrlRequestSimpleGenerator request(kUrl);
    for (const std::string& line :
         {"A: 1"s, ""s, "B: 2\r\nEvil: 1"s, "C: 3\nEvil: 1"s, "D: \0x"s, "E: 5\r\n"s, "\r\n"s})
        request.AddHeader(line);
    EXPECT_THAT(AsSent(request).headers, ElementsAre("A: 1", "E: 5"));
}

TEST_F(RequestProxy, ChoosesTheHttpVersionByWhiteListThenBlackList)
{
    EXPECT_EQ(AsSent(kUrl).httpVersion, 1);

    host::Set(host::Remote(L"pc_network_optimization_configs.pc_global_http_version_default"), L"2");
    host::Set(host::Remote(L"pc_network_optimization_configs.pc_white_list_http_version_default"), L"3");
    host::Set(host::kProtocolWhiteList, L"white");
    host::Set(host::kProtocolBlackList, L"black");
    EXPECT_EQ(AsSent(L"http://h.example/white/black").httpVersion, 3);
    EXPECT_EQ(AsSent(L"http://h.example/black").httpVersion, 1);
    EXPECT_EQ(AsSent(kUrl).httpVersion, 2);
}

TEST_F(RequestProxy, AddsTheUsKeyAndTheVersionOnlyWhereTheyAreWanted)
{
    host::Set(host::kUsKeyUrls, L"other;pemlox.example/route");
    host::Set(host::kVersionHeaderUrls, L"/versioned");

    EXPECT_THAT(AsSent(kUrl).headers, testing::ElementsAreArray(business::GetUsKeyHeader()));
    EXPECT_THAT(AsSent(L"http://api.pemlox.example/route/more?x=other").headers, IsEmpty());
    EXPECT_THAT(AsSent(L"http://h.example/versioned").headers, ElementsAre("Pemlox-Version: 1.0.0"));
    host::Set(host::kFriendlyVersion, L"");
    EXPECT_THAT(AsSent(L"http://h.example/versioned").headers, IsEmpty());
}

TEST_F(RequestProxy, ReadsHttpDnsOnceButTheConnectionModeEveryTime)
{
    const host::Setting httpDns{L"httpdns", L"enable"};
    host::SetNumber(httpDns, 0);
    EXPECT_FALSE(AsSent(kUrl).httpDns);
    host::SetNumber(httpDns, 1);
    EXPECT_FALSE(AsSent(kUrl).httpDns);

    const std::tuple<bool, bool, bool, bool> cases[] = {
        {false, false, false, false},
        {false, true, false, true},
        {false, false, true, true},
        {true, true, true, false},
    };
    for (const auto& [forcedOff, remote, local, expected] : cases)
    {
        host::SetNumber({L"Ko", L"ForceDisableMultiMode"}, forcedOff);
        host::SetNumber(host::Remote(L"pc_network_optimization_configs.pc_enable_multi_curl"), remote);
        host::SetNumber({L"Ko", L"UseMultiMode1"}, local);
        EXPECT_EQ(AsSent(kUrl).multiConnection, expected) << forcedOff << remote << local;
    }
}
}  // namespace
