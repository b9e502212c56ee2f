#include "LogExportsTest.h"

#include "Config/ProductFolders.h"
#include "Support/TestFiles.h"

#include <gmock/gmock.h>

#include <climits>
#include <thread>

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

using LogManager = CLogExportsTest;
using LogManagerDeathTest = CLogExportsTest;

TEST_F(LogManager, IsLoadedOnFirstUseAndTriedAgainWhileItIsMissing)
{
    host::SetAvailable(L"Quillan.dll", false);
    EXPECT_EQ(CountWritersThatWrite(), 0);
    EXPECT_EQ(EXPORTED(InitLogModule)(), 0);
    EXPECT_EQ(EXPORTED(AsyncLoadLogModule)(L"text"), 0);

    host::SetAvailable(L"Quillan.dll", true);
    EXPECT_EQ(CountWritersThatWrite(), 6);
    EXPECT_THAT(host::Calls(), ElementsAre("LogManager.Start()"));
    EXPECT_TRUE(IsDirectory(HomePath(L"Log")));
}

TEST_F(LogManager, IsNotEvenLoadedWhileTheSwitchIsOff)
{
    EXPORTED(OpenLogManager)(0, nullptr);
    EXPECT_EQ(CountWritersThatWrite(), 0);
    EXPECT_EQ(EXPORTED(ZvLogUpload)(2, 1), 0);
    EXPECT_THAT(host::Calls(), IsEmpty());

    EXPORTED(OpenLogManager)(1, nullptr);
    EXPECT_EQ(CountWritersThatWrite(), 6);
    EXPORTED(OpenLogManager)(0, nullptr);
    EXPECT_EQ(CountWritersThatWrite(), 0);
}

TEST_F(LogManager, TakesItsSwitchFromTheIniFileThenTheHostsReaderThenTheCachedToggles)
{
    constexpr char kToggleOn[] = R"({"pc_Log_ClientDoLog":{"status":2}})";
    constexpr char kToggleOff[] = R"({"pc_Log_ClientDoLog":{"status":1}})";
    const struct
    {
        const char* ini;
        bool hostReader;
        const char* toggles;
        int expected;
    } cases[] = {
        {"0", false, kToggleOn, 0}, {"7", true, kToggleOff, 1},        {"-1", false, kToggleOff, 0},
        {"-1", true, kToggleOn, 0}, {"-1", false, R"({"broken":)", 1}, {"-1", false, kToggleOn, 1},
    };

    host::Set(host::Remote(L"pc_Log_ClientDoLog"), L"false");
    ASSERT_EQ(EXPORTED(InitLogModule)(), 1);
    for (const auto& [ini, hostReader, toggles, expected] : cases)
    {
        WritePrivateProfileStringW(L"Log", L"ClientDoLogNew1016", FromUtf8(ini).c_str(), HomePath(L"user.ini").c_str());
        host::SetNumber(host::kVexCacheOption, hostReader);
        PutFile(GetToggleFilePath(), toggles);

        EXPECT_EQ(EXPORTED(ReloadLogConfig)(), 1);
        EXPECT_EQ(EXPORTED(InitLogModule)(), expected) << ini << ' ' << hostReader << ' ' << toggles;
    }
}

// Threads set the switch, by hand or from the files, while they write.
TEST_F(LogManager, TakesItsSwitchFromAnyThreadWhileOthersWrite)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    ASSERT_EQ(EXPORTED(InitLogModule)(), 1);
    auto* const open = EXPORTED(OpenLogManager);
    auto* const reload = EXPORTED(ReloadLogConfig);
    auto* const write = EXPORTED(ZvLogOutToFileW);
    {
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < kThreads; ++thread)
        {
            threads.emplace_back([=] {
                for (int round = 0; round < kRounds; ++round)
                {
                    EXPECT_EQ(open(round % 2, nullptr), 1);
                    EXPECT_EQ(reload(), 1);
                    write(L"", L"", 1, "", 0, "", L"racing");
                }
            });
        }
    }
    EXPECT_THAT(host::LoggedLines("racing"), testing::Each(testing::EndsWith("racing")));

    open(0, nullptr);
    EXPECT_EQ(CountWritersThatWrite(), 0);
    EXPECT_EQ(reload(), 1);
    EXPECT_EQ(CountWritersThatWrite(), 6);
}

TEST_F(LogManager, HeedsTheSwitchFromTheVeryFirstLine)
{
    PutFile(HomePath(L"user.ini"), "[Log]\r\nClientDoLogNew1016=0\r\n");
    EXPECT_EQ(CountWritersThatWrite(), 0);
}

TEST_F(LogManager, PassesUploadsAndTheAsynchronousLoadOn)
{
    const auto upload = EXPORTED(ZvLogUpload);
    EXPECT_EQ(upload(2, -1) + upload(3, 5) + upload(4, -7) + upload(4, INT_MIN), 4);
    EXPECT_EQ(upload(1, 1) + upload(5, 1), 0);
    EXPECT_EQ(EXPORTED(AsyncLoadLogModule)(L"text"), 1);

    EXPECT_THAT(host::Calls(), ElementsAre("LogManager.Start()", "UploadMode2(-1)", "UploadMode3(5)", "UploadMode4(7)",
                                           "UploadMode4(2147483647)", "AsyncLoad(text)"));
}

TEST_F(LogManager, IsStoppedOnceAndForGood)
{
    ASSERT_EQ(EXPORTED(InitLogModule)(), 1);
    EXPECT_NE(EXPORTED(ReleaseLogManagerTimeoutKill)(9, INFINITE), 0);
    EXPECT_EQ(EXPORTED(ReleaseLogManager)(), 1);

    EXPORTED(OpenLogManager)(1, nullptr);
    EXPECT_EQ(CountWritersThatWrite(), 0);
    EXPECT_EQ(EXPORTED(InitLogModule)() + EXPORTED(ZvLogUpload)(2, 1) + EXPORTED(AsyncLoadLogModule)(nullptr), 0);
    EXPECT_THAT(host::Calls(), ElementsAre("LogManager.Start()", "LogManager.Stop()"));
}

TEST_F(LogManager, DropsALineThatItsReleaseOvertakes)
{
    // The first line loads the manager, then takes long enough to format for the release to end meanwhile.
    const std::wstring longText(1 << 24, L'x');
    int written = -1;
    std::jthread writer(
        [&] { written = EXPORTED(ZvLogOutToFileW)(L"", L"On", 1, "", 0, "", L"%s", longText.c_str()); });
    while (host::Calls().empty())
        std::this_thread::yield();
    EXPECT_EQ(EXPORTED(ReleaseLogManager)(), 1);
    writer.join();

    EXPECT_EQ(written, 0);
    EXPECT_THAT(host::LoggedLines(), IsEmpty());
}

TEST_F(LogManagerDeathTest, AStopThatHangsEndsTheProcessWithTheGivenCode)
{
    const auto hang = [this] {
        host::SetNumber(host::kLogStopHangs, 1);
        EXPORTED(InitLogModule)();
        EXPORTED(ReleaseLogManagerTimeoutKill)(77, 10);
    };
    EXPECT_EXIT(hang(), testing::ExitedWithCode(77), "");
}
}  // namespace
