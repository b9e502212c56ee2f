#include "Config/ProductFolders.h"
#include "Config/RemoteConfigCache.h"
#include "Faults/BadInputTest.h"
#include "GeneralFile/Emulator/Probes.h"
#include "Log/LogExports.h"

#include <fmt/core.h>

namespace
{
using BadInput = CBadInputTest;

// The home folder goes between the braces.
constexpr char kVideos[] =
    R"(<pemlox name="" version="`110`"><list parent="4"><item formatname="`hd`" id="`a`">)"
    R"(<l ds="`10`" add_timestamp="`1700000000`" cache_complete="`false`" real_size="`0`" id="`a`" secondtitle="`S`" )"
    R"(n="`One`" vbarname="`Series`" vbarid="`s`" fn="`Series One`" videopic="`p`" cdnurl="`u`" duration="`60`" )"
    R"(keyid="`k`" vinfo="``" vbarIndex="`1`" lvid="`a`" cfid="`2`" fid="`a.2`" sshot="`0`" fs="`1000`" )"
    R"(download_size="`10`" bHls="`0`" pxv="`0`"><FormatSegment LocalFile="{0}downloads\`Series\One.pxv`" )"
    R"(ShortCutFile="{0}downloads\`One.url`"/></l></item>)"
    R"(<item formatname="`sd`" id="`b`"><l cache_complete="`true`" id="`b`" fn="`Two`" fs="`5`" pxv="`0`"/></item>)"
    R"(</list></pemlox>)";

constexpr char kGames[] =
    R"(<pemlox name="" version="`110`"><list parent="4"><item KeyId="`pc`">)"
    R"(<l ds="`10`" fs="`20`" add_timestamp="`1700000000`" delete_flag="`0`" KeyId="`pc`" FileUrl="`http://games/pc`" )"
    R"(SuffixName="`exe`" ExportFilePath="{0}games\`pc.exe`" ShowFileName="`Game`" ImageUrl="`p`" FileMd5="``" )"
    R"(ExistRegRootKey="`HKCU`" ExistRegSubKey="`Game`" ExistRegKeyName="`Path`" OpenRegRootKey="`HKCU`" )"
    R"(OpenRegSubKey="`Game`" OpenRegKeyName="`Path`" OpenAppendPath="`game.exe`" FileDownloadType="`3`" )"
    R"(FileDownloadSrc="`1`" Ext1="`-fast`" Ext2="``" Ext3="``"/></item>)"
    R"(<item KeyId="`mobile`"><l ds="`5`" fs="`5`" delete_flag="`0`" KeyId="`mobile`" ShowFileName="`Mobile`" )"
    R"(GamePackageName="`com.sample.game`" FileDownloadType="`2`"/></item></list></pemlox>)";

// A list costs two loads of the DLL. The compiler's thread library keeps a slot of thread-local storage from each, and
// a process has 1088 of those.
constexpr int kMostLists = 500;

class BadList : public CBadInputTest
{
protected:
    // Has the DLL load a mutated list, and then what it made of that.
    void Load(const wchar_t* file, const char* sample)
    {
        Close();
        const std::string list = m_mutator.Mutate(fmt::format(fmt::runtime(sample), ToUtf8(HomePath())), Syntax::Xml);
        PutFile(HomePath(file), list);
        Open();
        for (const Video& video : ListedVideos())
        {
            m_fence.Excuse(Read(video, &IVideoDownloader2::get_LocalFile));
            m_fence.Excuse(Read(video, &IVideoDownloader2::get_ShortCutFile));
        }
        for (const GameTask& game : ListedGames())
            m_fence.Excuse(Read(game, &IGeneralFileDownloader::get_ExportFilePath));
        Reopen();
    }
};

TEST_F(BadList, OfVideosLoadsAsTasksThatCanBeSavedRunAndDeleted)
{
    while (m_trial.Next(20, kMostLists))
    {
        Load(kVideoList, kVideos);
        for (const Video& video : ListedVideos())
        {
            m_spVideos->StartDownload(CComBSTR(Read(video, &IVideoDownloader2::get_Vid)).Get(),
                                      CComBSTR(Read(video, &IVideoDownloader2::get_FormatName)).Get());
        }
        FinishTransfers();
        for (const Video& video : ListedVideos())
            m_fence.AdmitsFile(Read(video, &IVideoDownloader2::get_ShortCutFile));
        DeleteEverything();
    }
}

TEST_F(BadList, OfGamesLoadsAsTasksThatCanBeSavedRunAndDeleted)
{
    while (m_trial.Next(20, kMostLists))
    {
        Load(kGameList, kGames);
        m_spGames->StartAll();
        FinishTransfers();
        for (const GameTask& game : ListedGames())
        {
            const CComBSTR keyId(Read(game, &IGeneralFileDownloader::get_KeyId));
            long opened = FALSE;
            m_spGames->InstallDownloader(keyId.Get());
            m_spGames->OpenDownloader(keyId.Get(), &opened);
        }
        Settle();
        DeleteEverything();
    }
}

struct ConfigurationFile
{
    CStringW path;
    CMutator::Syntax syntax;
    std::string_view sample;
};

TEST_F(BadInput, InConfigurationFilesIsReadWithoutHarm)
{
    const ConfigurationFile files[] = {
        {GetRemoteConfigFilePath(), Syntax::Json,
         R"({"pc_key_alias_list":{"value":`"{\"old\":\"on\"}"`},"a":`{}`,)"
         R"("b":{"value":`"x"`,"exp_data":{"sGrayPolicyId":`3`,"expName":`"A"`}},"c":{"value":"","exp_data":`{}`}})"},
        {GetToggleFilePath(), Syntax::Json,
         R"({"pc_Log_ClientDoLog":{"status":`2`},"a":`{}`,"on":{"status":`2`,"exp_data":{"sGrayPolicyId":`3`}}})"},
        {HomePath(L"user.ini"), Syntax::Plain, "[`Log`]\r\n`ClientDoLogNew1016`=`-1`\r\n"},
        {HomePath(L"emulator\\ErxGame.xml"), Syntax::Xml,
         R"(<games><game name="`a`"/><vdi_game_71 name="`com.sample.game`">`text`</vdi_game_71></games>)"},
        {HomePath(L"emulator\\erx-install-apk.xml"), Syntax::Xml,
         R"(<list><apkinfo name="`a`"/><apkinfo `name`="`com.sample.game`"/></list>)"},
    };
    const auto reloadLogConfig = Export<decltype(ReloadLogConfig)>("ReloadLogConfig");

    while (m_trial.Next(200, 5'000))
    {
        const ConfigurationFile file = m_trial.Pick(files);
        PutFile(file.path, m_mutator.Mutate(file.sample, file.syntax));

        EXPECT_EQ(reloadLogConfig(), 1);
        EXPECT_TRUE(RemoteConfigCache(true).GetToggle(L"absent", true));
        RemoteConfigCache().GetToggle(L"old", false);
        EXPECT_NE(GetGameEngineType(L"com.sample.game"), TYPE_ENGINE_NONE);
        EXPECT_FALSE(IsApkListedInstalled(L"absent"));
        VersionToNumber(FromUtf8(m_mutator.Mutate("`2`.`0`.`8836`.`123`", Syntax::Plain)));
    }
}
}  // namespace
