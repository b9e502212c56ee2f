#include "Brenmar/P2PDownloadProxy.h"
#include "com/Files.h"
#include "com/Md5.h"
#include "host/Brenmar/Control.h"
#include "Support/HostTest.h"
#include "Support/HttpServer.h"

#include <atomic>

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

namespace
{
constexpr size_t kSize = 200'000;
constexpr int kUnderWay = -1;
constexpr int kFinished = 0;
constexpr int kUnreachable = 1510001;

class Proxy : public CHostTest, private hvdlproxy::IHVDataTransportOfflineTaskListener
{
protected:
    Proxy()
    {
        host::SetNumber(host::kRealTransfers, 1);
        m_server.Serve("/whole", host::HttpReply{.body = m_bytes});
    }

    int Start(const std::string& playKey, const std::vector<std::string>& paths)
    {
        hvdlproxy::IHVDataTransportFactory& factory = *business::GetP2PDownloadInternalFactory();
        hvdlproxy::DownloadParamsMap* params = factory.CreateDownloadParamsMap();
        params->Set("dl_param_play_keyid", playKey.c_str());
        params->Set("dl_param_file_md5", Md5Of(m_bytes).c_str());
        hvdlproxy::DownloadUrlArray* urls = factory.CreateDownloadUrlArray();
        for (const std::string& path : paths)
            urls->Add(m_server.Url(path).c_str());
        hvdlproxy::IHVDataTransport* transport = factory.CreateDataTransport();
        transport->SetDownloadParams(urls, params);
        const int id = m_manager.CreateOfflineTask(transport, this);
        factory.DestroyDataTransport(transport);
        urls->Release();
        params->Release();

        m_nOutcome = kUnderWay;
        m_manager.StartOfflineTask(id);
        return id;
    }

    // Answers kFinished or the error code.
    int Download(const std::string& playKey, const std::vector<std::string>& paths)
    {
        Start(playKey, paths);
        PumpUntil([this] { return m_nOutcome != kUnderWay; });
        return m_nOutcome;
    }

    int64_t ValidSize(const char* playKey)
    {
        return m_manager.GetValidCacheSize(ToUtf8(HomePath(L"cache")).c_str(), 1, playKey);
    }

    hvdlproxy::OfflineDownloadManager& m_manager =
        *business::GetP2PDownloadInternalTransportMgr()->GetOfflineDownloadManager();
    const std::string m_bytes = SampleBytes(kSize);
    CHttpServer m_server;
    std::atomic<int> m_nOutcome = kUnderWay;
    std::atomic<int64_t> m_nDownloaded = 0;

private:
    void OnDownloadProgressUpdate(int, int, int, int64_t downloaded, int64_t, const char*) override
    {
        m_nDownloaded = downloaded;
    }
    void OnDownloadFinished(int) override { m_nOutcome = kFinished; }
    void OnDownloadError(int, int, int code, const char*) override { m_nOutcome = code; }
    void OnCommonMessageCallback(int, int, const char*) override {}
};

TEST_F(Proxy, TriesTheUrlsInTurnUntilOneHasTheRightBytes)
{
    m_server.Serve("/other", host::HttpReply{.body = std::string(kSize, 'x')});

    EXPECT_EQ(Download("key", {"/missing"}), kUnreachable);
    EXPECT_EQ(ValidSize("key"), 0);

    EXPECT_EQ(Download("key", {"/missing", "/other", "/whole"}), kFinished);
    EXPECT_TRUE(ContentOf(HomePath(L"cache\\key")) == m_bytes);
    EXPECT_EQ(m_nDownloaded, kSize);
    EXPECT_EQ(ValidSize("key"), kSize);
}

TEST_F(Proxy, StartsOverWhenThePartialFileDoesNotFit)
{
    for (const std::string& partial : {std::string(kSize / 2, 'x'), m_bytes, m_bytes + "more"})
    {
        PutFile(HomePath(L"cache\\key+partial"), partial);
        EXPECT_EQ(Download("key", {"/whole"}), kFinished) << partial.size();
        EXPECT_TRUE(ContentOf(HomePath(L"cache\\key")) == m_bytes);
    }
}

TEST_F(Proxy, LetsGoOfAStoppedTransferWhoseServerIsSilent)
{
    m_server.StallAfter(kSize / 2);
    const int id = Start("key", {"/whole"});
    PumpUntil([this] { return m_nDownloaded > 0; });

    m_manager.StopOfflineTask(id);
    m_manager.RemoveCachedResource(1000, "key");
    EXPECT_THAT(FilesBelow(HomePath(L"cache")), IsEmpty());

    m_server.Resume();
    Settle();
    EXPECT_THAT(FilesBelow(HomePath(L"cache")), IsEmpty());
    EXPECT_EQ(m_nOutcome, kUnderWay);
}

TEST_F(Proxy, GivesEveryPlayKeyAFileOfItsOwnInTheCacheFolder)
{
    const std::vector<std::string> keys = {"..\\up", "../up", "..", ".", "", "NUL", "nul.hd", "C:key", "key", "key."};
    for (const std::string& key : keys)
        EXPECT_EQ(Download(key, {"/whole"}), kFinished) << key;

    EXPECT_THAT(FilesBelow(HomePath()), Each(StartsWith("cache\\")));
    EXPECT_THAT(FilesBelow(HomePath()), SizeIs(keys.size()));
}

TEST_F(Proxy, BlocksAHeldValidSizeQueryAndFailsADroppedOne)
{
    std::atomic<int64_t> size = 0;
    host::HoldReplies("/valid-size");
    host::Post(host::Thread::Work, [&] { size = ValidSize("key"); });
    PumpUntil([] { return !host::HeldReplies().empty(); });
    EXPECT_THAT(host::HeldReplies(), ElementsAre("/valid-size?key=key"));

    host::DropReplies();
    Settle();
    EXPECT_EQ(size, -1);
}
}  // namespace
