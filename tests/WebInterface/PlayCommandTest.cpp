/*
 * Builds the play command of a finished download and parses it back, checking that the IDs,
 * definition and local link survive.
 */
#include "Include/WebInterface/LaunchCommandInfo.h"

#include "com/Files.h"
#include "Support/VideoTest.h"

namespace
{

using PlayCommand = CVideoTest;

TEST_F(PlayCommand, OfADownloadedVideoParsesBackWhateverItsTitle)
{
    VideoToAdd video("v1/sd");
    video.vbarId = L"bar1";
    video.vbarName = L"Series";
    // The title holds the command's own separators, so left unescaped it would inject a second pid
    // and a localvideo value; the empty localFile expected below rules that out.
    video.name = L"山海 1+1 100% &pid=9&localvideo=evil.exe&img_url=i";
    AddVideos({video});
    Settle();
    Finish("v1/sd");

    const CStringW command = TextOf(*Task("v1/sd"), &IVideoDownloader2::GetPlaySSO);
    CLaunchCommandInfo launch;
    launch.Parse(command.c_str(), 1);

    SCOPED_TRACE(ToUtf8(command));
    EXPECT_EQ(launch.playType, LAUNCH_PLAY_ONLINE_VIDEO);
    EXPECT_EQ(launch.vid, L"v1");
    EXPECT_EQ(launch.cid, L"bar1");
    EXPECT_EQ(launch.definition, L"sd");
    EXPECT_EQ(launch.localFile, L"");
    EXPECT_TRUE(launch.localLink.ends_with(L".url") && IsFile(launch.localLink));
}

}  // namespace
