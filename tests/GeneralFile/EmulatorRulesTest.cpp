#include "com/Handle.h"
#include "GeneralFile/Emulator/CommandLines.h"
#include "GeneralFile/TaskProgress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <shellapi.h>

namespace
{
std::vector<CStringW> SplitArguments(const CStringW& parameters)
{
    int count = 0;
    const UniqueResource<wchar_t**, LocalFree> words(CommandLineToArgvW((L"program " + parameters).c_str(), &count));
    return {words.get() + 1, words.get() + count};
}

ProgressWindow WindowOf(const TaskProgress& progress)
{
    return {progress.m_ulStartProgress, progress.m_ulEndProgress};
}

TEST(EmulatorRules, PassEachTextAsExactlyOneArgument)
{
    for (const CStringW text :
         {L"", L"星途", L"a b", L"a\tb", LR"(a" -uninstall "b)", LR"(a b\)", LR"(a\\"b)", LR"(a\b)"})
    {
        EXPECT_THAT(SplitArguments(BuildApkInstallCommand(L"p", nullptr, L"--" + text, text)),
                    testing::ElementsAre(L"-pkg", L"p", L"-msgwnd", L"0", L"-displayname", text, L"-apksupplyid", text,
                                         L"-launchservice", L"-from", L"Pemlox"));
    }
    EXPECT_EQ(QuoteArgument(LR"(星途\2)"), LR"(星途\2)");
}

TEST(EmulatorRules, AcceptOnlyPlainPackageNames)
{
    EXPECT_TRUE(IsValidPackageName(L"com.Sample_9.game"));
    for (const wchar_t* package : {L"", L"-a", L"a b", L"a\"", L"é", L"a/b"})
        EXPECT_FALSE(IsValidPackageName(package)) << ToUtf8(package);
}

TEST(EmulatorRules, OrderVersionsOfThreeOrFourParts)
{
    const std::pair<const wchar_t*, int64_t> cases[] = {
        {L"2.0.8836.123", 2'00000'08836'00123},
        {L"2.0.8836", 2'00000'08836'00000},
        {L"2.0", 0},
        {L"1.2.3.4.5", 0},
        {L"", 0},
        {L"a.b.c.d", 0},
    };
    for (const auto& [version, number] : cases)
        EXPECT_EQ(VersionToNumber(version), number) << ToUtf8(version);
    EXPECT_EQ(VersionToNumber(L"0.0.4611686018427387904.9"), 9) << "An absurd part wraps.";
}

TEST(EmulatorRules, ShareTheProgressByWhatHadToBeFetched)
{
    struct Case
    {
        EmulatorNeeds needs;  // An engine, the emulator, its installer.
        ProgressWindow components;
        ULONG apkStart;
    };
    constexpr Case kCases[] = {
        {{true, true, false}, {15, 35}, 35}, {{true, false, true}, {1, 20}, 20}, {{true, false, false}, {0, 15}, 20},
        {{false, true, true}, {1, 15}, 15},  {{false, false, true}, {1, 15}, 1}, {{false, false, false}, {0, 15}, 0},
    };
    for (const auto& [needs, components, apkStart] : kCases)
    {
        TaskProgress progress;
        progress.BeginApk(1, needs);
        EXPECT_EQ(GetComponentsWindow(needs), components);
        EXPECT_EQ(WindowOf(progress), (ProgressWindow{apkStart, 100}));
    }
}

TEST(EmulatorRules, SpreadTheComponentsOverTheirWindow)
{
    struct Step
    {
        ProgressWindow window;
        ULONG perMille;
        uint64_t downloaded;
    };
    TaskProgress progress;
    progress.ExpectComponents(3);
    for (const Step& step : {Step{{0, 5}, 111, 333}, Step{{5, 10}, 333, 0}, Step{{10, 15}, 833, 500}})
    {
        progress.BeginComponent(1000, {});
        progress.AdvanceComponent(step.perMille, 0);
        EXPECT_EQ(WindowOf(progress), step.window);
        EXPECT_EQ(progress.m_ullDetalDs, step.downloaded);
    }
    EXPECT_EQ(progress.m_ullDownloadSize, 2000u);
}

TEST(EmulatorRules, KeepTheProgressInRangeWhateverAHelperCounts)
{
    for (const ULONG count : {0UL, 1UL, 2UL, 1001UL, ULONG_MAX})
    {
        TaskProgress progress;
        progress.ExpectComponents(count);
        for (int announced = 0; announced < 20; ++announced)
        {
            progress.BeginComponent(ULONG_MAX, {});
            progress.AdvanceComponent(ULONG_MAX, 0);
            EXPECT_LE(progress.m_ullDetalDs, progress.m_ullDetalTs) << count;
            EXPECT_LE(progress.m_ulStartProgress, progress.m_ulEndProgress) << count;
            EXPECT_LE(progress.m_ulEndProgress, 15u) << count;
        }
        progress.AdvanceApk(ULONG_MAX, 0);
        EXPECT_EQ(progress.m_ullDetalDs, progress.m_ullDetalTs);
    }
}
}  // namespace
