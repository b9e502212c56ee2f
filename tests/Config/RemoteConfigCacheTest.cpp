/*
 * Writes small JSON files to the paths that RemoteConfigCache reads and checks the toggles and
 * experiments it finds there. The remaining tests cover the helpers that choose those paths by the
 * kind of process and that normalize a folder's path. A toggle lookup takes a default, which comes
 * back when the files give no usable status.
 */
#include "Config/RemoteConfigCache.h"

#include "Config/ProductFolders.h"
#include "Support/HostTest.h"
#include "Support/TestFiles.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;

using CachedToggles = CHostTest;
using ProductFolders = CHostTest;

TEST_F(CachedToggles, AreOnForStatusTwoAndFollowTheAliasList)
{
    // The alias list is JSON inside a JSON string. It sends "old" to "on", so "old" is on despite
    // its own status 1; the alias of "off" is a number and is ignored.
    PutFile(GetRemoteConfigFilePath(),
            R"({"pc_key_alias_list":{"value":"{\"old\":\"on\",\"off\":5}"},"n":{"value":1}})");
    PutFile(GetToggleFilePath(),
            R"({"a":[],"off":{"status":1},"old":{"status":1},"on":{"status":2},"text":{"status":"2"}})");

    RemoteConfigCache cache;
    EXPECT_TRUE(cache.GetToggle(L"old", false));
    EXPECT_TRUE(cache.GetToggle(L"on", false));
    EXPECT_FALSE(cache.GetToggle(L"off", true));
    // An array, a status that is text and a missing key. Asking with both defaults shows that the
    // default itself comes back.
    for (const wchar_t* skipped : {L"a", L"text", L"absent"})
    {
        EXPECT_TRUE(cache.GetToggle(skipped, true));
        EXPECT_FALSE(cache.GetToggle(skipped, false));
    }
}

TEST_F(CachedToggles, MalformedFilesGiveTheDefaultUntilAGoodOneIsLoadedOnce)
{
    RemoteConfigCache cache;
    EXPECT_TRUE(cache.GetToggle(L"key", true));
    // An empty file, an unclosed object, an array as the root, and 100000 nested arrays, which
    // must not exhaust the stack.
    for (const std::string& text :
         std::vector<std::string>{"", R"({"key":{"status":1})", "[1]", std::string(100000, '[')})
    {
        PutFile(GetRemoteConfigFilePath(), text);
        PutFile(GetToggleFilePath(), text);
        EXPECT_TRUE(cache.GetToggle(L"key", true)) << text.substr(0, 20);
    }

    PutFile(GetToggleFilePath(), R"({"key":{"status":1}})");
    EXPECT_FALSE(cache.GetToggle(L"key", true));
    PutFile(GetToggleFilePath(), R"({"key":{"status":2}})");
    // The file now says 2, but the good one with status 1 was already loaded and is not read
    // again.
    EXPECT_FALSE(cache.GetToggle(L"key", true));
}

TEST_F(CachedToggles, BringTheirExperimentsWhenAskedTo)
{
    PutFile(GetRemoteConfigFilePath(), R"({"v":{"value":"","exp_data":{"sGrayPolicyId":"x","expName":"A"}}})");
    PutFile(GetToggleFilePath(), R"({"t":{"status":2,"exp_data":{"sGrayPolicyId":3,"expName":"B"}},"u":{"status":2}})");

    RemoteConfigCache cache(true);
    cache.Reload();
    // A policy id that is not a number becomes 0, while the 3 below is kept. Toggle "u" has no
    // exp_data and is left out.
    EXPECT_THAT(cache.ValueExperiments(), ElementsAre(Pair(L"v", FieldsAre(0, "A"))));
    EXPECT_THAT(cache.ToggleExperiments(), ElementsAre(Pair(L"t", FieldsAre(3, "B"))));
}

TEST_F(ProductFolders, HoldAPairOfFilesForEachKindOfProcess)
{
    // Only the file name counts, so a folder called Pravel.exe does not decide the first case;
    // letter case is ignored in the second.
    const std::pair<const wchar_t*, std::wstring> cases[] = {
        {L"C:\\Pravel.exe\\Other.exe", L"2.json"},
        {L"C:\\App\\pravel.EXE", L"2_vm.json"},
        {L"C:\\App\\PemloxService.exe", L"2_background.json"},
    };
    const CStringW folder = HomePath(L"AppData\\Harvune\\Pemlox\\");
    for (const auto& [executable, ending] : cases)
    {
        EXPECT_EQ(GetRemoteConfigFilePath(GetHostProcessKind(executable)), folder + L"config" + ending);
        EXPECT_EQ(GetToggleFilePath(GetHostProcessKind(executable)), folder + L"toggle" + ending);
    }
    EXPECT_TRUE(IsDirectory(folder));
}

TEST(NormalizeDirPath, LeavesSingleBackslashesButKeepsANetworkPath)
{
    const std::pair<CStringW, const wchar_t*> cases[] = {
        {L"C:/a//b\\\\\\c", L"C:\\a\\b\\c\\"},
        {L"C:\\a\\", L"C:\\a\\"},
        {L"\\\\server\\\\share", L"\\\\server\\share\\"},
    };
    // Takes a copy of each pair, because NormalizeDirPath changes its argument in place and the
    // table is const.
    for (auto [path, expected] : cases)
    {
        NormalizeDirPath(path);
        EXPECT_EQ(path, expected);
    }
}
}  // namespace
