#include "Include/WebInterface/LaunchCommandInfo.h"

#include "Support/HostTest.h"

#include <functional>

namespace
{

using Info = CLaunchCommandInfo;

Info Parsed(const CStringW& command, Info info = {})
{
    info.Parse(command.c_str(), 1);
    return info;
}

// A command, and how the whole record then differs from a fresh one.
struct Case
{
    CStringW command;
    std::function<void(Info&)> expect;
};

void ExpectParsed(const std::vector<Case>& cases)
{
    for (const Case& test : cases)
    {
        Info expected;
        test.expect(expected);
        EXPECT_TRUE(Parsed(test.command) == expected) << ToUtf8(test.command);
    }
}

template <class T, class Owner>
Case Sets(const CStringW& command, T Owner::*member, std::type_identity_t<T> value)
{
    return {command, [=](Info& info) { info.*member = value; }};
}

Case Plays(const CStringW& command, LAUNCH_PLAY_TYPE type, CStringW Info::*member, const CStringW& id)
{
    return {command, [=](Info& info) {
                info.playType = type;
                info.*member = id;
            }};
}

using LaunchCommand = CHostTest;

TEST_F(LaunchCommand, ChoosesWhatToPlayFromTheFirstIdThatIsGiven)
{
    ExpectParsed({
        Plays(L"pemlox://sso/pid=1&sid=12a", LAUNCH_PLAY_PROGRAM, &Info::pid, L"1"),
        Plays(L"pemlox://sso/pid=&pid=2", LAUNCH_PLAY_PROGRAM, &Info::pid, L"2"),
        Plays(L"pemloxex://sso/vid=abc123-x", LAUNCH_PLAY_ONLINE_VIDEO, &Info::vid, L"abc123"),
        Plays(L"pemlox://sso/vid=c&vid=b&videoid=a", LAUNCH_PLAY_ONLINE_VIDEO, &Info::vid, L"a"),
        Plays(L"pemlox://sso/lvid=c&vid=b", LAUNCH_PLAY_ONLINE_VIDEO, &Info::vid, L"b"),
        Plays(L"pemlox://sso/TREATVIDASHISTORYvid=h&lvid=v", LAUNCH_PLAY_ONLINE_VIDEO, &Info::vid, L"v"),
        Plays(L"pemlox://sso/treatVidAsHistoryvid=h1&cid=c", LAUNCH_PLAY_COVER, &Info::cid, L"c"),
        Plays(L"pemlox://sso/cid=c&treatVidAsHistoryvid=h1", LAUNCH_PLAY_COVER, &Info::cid, L"c"),
        Plays(L"pemlox://sso/cid=c&vbarid=b", LAUNCH_PLAY_COVER, &Info::cid, L"b"),
        Plays(L"pemlox://sso/localfile=b&localvideo=a%20", LAUNCH_PLAY_LOCAL_FILE, &Info::localFile, L"a%20"),
        Plays(L"pemlox://playlocal/file=a&localvideo=b&locallnk=c", LAUNCH_PLAY_LOCAL_FILE, &Info::localFile, L"a"),
        {L"pemlox://sso/file=a", [](Info&) {}},
        {L"pemlox://playlocal/file=C%3A%5Ca%00.exe&pathencoded=1", [](Info& info) { info.pathEncoded = TRUE; }},
    });

    const Info everything = Parsed(L"pemlox://sso/localfile=f&cid=c&vid=v");
    EXPECT_EQ(everything.playType, LAUNCH_PLAY_ONLINE_VIDEO);
    EXPECT_EQ(Parsed(L"pemlox://sso/vid=v&pid=p").playType, LAUNCH_PLAY_PROGRAM);
    EXPECT_EQ(Parsed(L"pemlox://playlocal/file=%E9%AB%98%26&pathencoded=1").localFile, L"高&");
}

TEST_F(LaunchCommand, PlaysAVideoFromItsLocalCopyOnlyWhileOffline)
{
    const CStringW copy = HomePath(L"copy.mp4");
    PutFile(copy);
    const CStringW withCopy = L"pemlox://sso/vid=v&localvideo=other&localfile=" + copy;
    EXPECT_EQ(Parsed(withCopy).playType, LAUNCH_PLAY_ONLINE_VIDEO);

    host::SetNumber(host::kOnline, 0);
    EXPECT_EQ(Parsed(withCopy).playType, LAUNCH_PLAY_LOCAL_FILE);
    EXPECT_EQ(Parsed(withCopy).localFile, copy);
    EXPECT_EQ(Parsed(withCopy + L".gone").playType, LAUNCH_PLAY_ONLINE_VIDEO);
    EXPECT_EQ(Parsed(L"pemlox://sso/vid=v&is_encode_video=1").playType, LAUNCH_PLAY_LOCAL_FILE);

    // The second decoding finds the NUL.
    const Info hidden = Parsed(L"pemlox://sso/vid=v&localvideo=" + copy + L"%2500&pathencoded=1");
    EXPECT_EQ(hidden.playType, LAUNCH_PLAY_ONLINE_VIDEO);
    EXPECT_EQ(hidden.localFile, L"");
}

TEST_F(LaunchCommand, ReadsEachValueByItsRule)
{
    ExpectParsed({
        Sets(L"pemlox://sso/zvuin=4294967294", &Info::accountNumber, 4294967294),
        Sets(L"pemlox://sso/zvuin=99999999999", &Info::accountNumber, 0),
        Sets(L"pemlox://sso/sid=&projectid=7", &Info::sid, L"7"),
        Sets(L"pemlox://sso/login=1&login=2", &Info::login, 2),
        Sets(L"pemlox://sso/login=1&login=", &Info::login, 1),
        Sets(L"pemlox://sso/locallnk=%E9%AB%98", &Info::localLink, L"高"),
        Sets(L"pemlox://sso/redirect=a%26b", &Info::redirect, L"a&b"),
        {L"pemlox://sso/redirect=a%00b&locallnk=C%3A%5Ca%00.url", [](Info&) {}},
        Sets(L"pemlox://sso/activeHome=true", &Info::activeHome, FALSE),
        Sets(L"pemlox://sso/page=loop", &Info::isLoopPage, TRUE),
        Sets(L"pemlox://sso/page=Loop", &Info::isLoopPage, FALSE),
        Sets(L"pemlox://sso/cidloop=1", &Info::cidLoop, TRUE),
        Sets(L"pemlox://sso/startUpTimeStamp=1700000000000", &Info::startUpTimeStamp, 1700000000000),
        Sets(L"tips=0", &Info::tips, 0),
        Sets(L"tips=&showsetting=", &Info::tips, 1),
        Sets(L"showsetting=3", &Info::showSetting, 3),
        Sets(L"audio=", &Info::audio, 0),
        Sets(L"pay=-2x", &Info::pay, -2),
        Sets(L"is_dolby=true", &Info::isDolby, TRUE),
        Sets(L"is_dolby=True", &Info::isDolby, FALSE),
        Sets(L"switchRole=", &Info::hasSwitchRole, TRUE),
        Sets(L"playstatisic=a%3D1%26pg_type%3D%25E9%25AB%2598", &Info::pageType, L"高"),
        Sets(L"pg_type=outside", &Info::pageType, L""),
        Sets(L"receiver=r", &Info::receiver, L""),
    });

    EXPECT_EQ(Parsed(L"receiver=r&reportLogID=1").receiver, L"r");
    EXPECT_EQ(Parsed(L"start=-1&startpos=30").startPosition, 30);
    EXPECT_EQ(Parsed(L"start=10&startpos=30").startPosition, 10);
    EXPECT_TRUE(Parsed(L"start=10&startpos=30").hasStartPos);
}

TEST_F(LaunchCommand, FindsAKeyInsideALongerOne)
{
    const Info info = Parsed(L"pemlox://sso/tvid=t&minipayurl=u&silentlogout=1&prevformat=2");

    EXPECT_EQ(info.vid, L"t");
    EXPECT_EQ(info.url, L"u");
    EXPECT_EQ(info.logout, 1U);
    EXPECT_EQ(info.videoFormat, 2);
}

TEST_F(LaunchCommand, ReadsOnlyTheKeysOfItsForm)
{
    ExpectParsed({
        {L"pemlox://sso/x&name=n&img_url=i&vid=v&atag=a",
         [](Info& info) {
             info.link = {TRUE, L"pemlox://sso/x", L"n", L"i"};
         }},
        {L"pemlox://sso/x&img_url=i",
         [](Info& info) {
             info.link = {FALSE, L"pemlox://sso/x", L"", L"i"};
         }},
        {L"pemlox://toast/msg=hi&duration=7s&position_type=2&interactdelay=-3&trace_id=t&atag=a",
         [](Info& info) {
             info.isToast = TRUE;
             info.toastMessage = L"hi";
             info.toastDuration = 0;
             info.toastPositionType = 2;
             info.atag = L"a";
         }},
        Sets(L"pemlox://toast/", &Info::isToast, TRUE),
        {L"dunmere://sso/active=2&dir_list=d",
         [](Info& info) {
             info.active = info.dunmereActive = 2;
             info.folderList = L"d";
         }},
        Sets(L"pemlox://sso/active=2&dir_list=d", &Info::active, 2),
        Sets(L"PEMLOX://sso/trace_id=t&cid=c&msg=m&atag=a", &Info::atag, L"a"),
    });
}

TEST_F(LaunchCommand, KeepsOnlyTheLastingMembersWhenParsedAgain)
{
    const Info used = Parsed(L"pemlox://sso/vid=v&trace_id=t&defn=hd&hidephone=1&tips=0&openMovieTheaterPlayer=1");
    EXPECT_TRUE(Parsed(L"", used) == used);
    EXPECT_EQ(Parsed(L"pemlox://toast/", used).vid, L"v");

    Info expected;
    expected.traceId = L"t";
    expected.movieTheaterPlayerRequested = TRUE;
    EXPECT_TRUE(Parsed(L"pemlox://sso/openMovieTheaterPlayer=0", used) == expected);
}

}  // namespace
