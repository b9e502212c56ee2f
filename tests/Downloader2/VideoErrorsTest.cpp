/*
 * Tests how failed downloads are reported and how changes of VIP status, login and payment act on
 * the tasks. Scripted replies or switched-off operations cause a failure; the tests then compare
 * the events in order, the stored error and the tasks that still run. Replies to the error text
 * request can be held, which separates the state before the server's explanation from the one
 * after it. Another recurring check is that a failed or stopped task gives up its slot, so that
 * the next one can start.
 */
#include "VideoScripts.h"

#include "Config/ParseJson.h"

#include <climits>

namespace
{
using namespace testing;

constexpr wchar_t kNetwork[] = L"网络状况异常，请尝试刷新网络后重试";
constexpr wchar_t kVipOnly[] = L"该视频仅限VIP下载";
constexpr wchar_t kDiskFull[] = L"下载出错，磁盘空间不足";

// The charge state of -1 used in a later test takes the place of the VIP flag here; vst and
// video_state are the same in both.
void ScriptVipVideo(const std::string& vid)
{
    ScriptChangedVinfo(vid, [](ZelProto::VodVideoInfo& info) {
        info.set_vst(8);
        info.set_video_state(1);
        info.mutable_current_format()->set_is_need_vip(true);
    });
}

// One way for a start to fail: arrange brings it about, events lists what follows the two events
// of adding the task, and error is what the task must then hold.
struct FailedStart
{
    const char* name;
    std::function<void()> arrange;
    std::vector<std::string> events;
    VideoError error;
};

// The suite names its tests by this output, so each name must be unique and made of letters,
// digits or underscores.
void PrintTo(const FailedStart& start, std::ostream* out)
{
    *out << start.name;
}

// The returned function keeps only the pointer, so the text must outlive it, as the string
// literals in the table do.
std::function<void()> Without(const wchar_t* operation)
{
    return [operation] { host::SetAvailable(operation, false); };
}

// These two must stay above the table, which copies them while the file's globals are initialized
// in order.
const VideoError kStartFailed{VIDEO_DOWNLOAD_ERROR_START_FAIL, kNetwork};
const VideoError kRefused{VIDEO_DOWNLOAD_ERROR_VIP_DOWNLOAD, kVipOnly};

// Error 2014 counts as a network error and gives no "Stop", while 1300 is treated as a refusal.
// Rows that fail before the video information is there give only "Err a".
const FailedStart kFailedStarts[] = {
    {"NoVinfoRequest", Without(L"CreateVinfoRequest"), {"Err a"}, kStartFailed},
    {"NoAuthenticationRequest",
     [] {
         host::SetNumber(kAuthenticate, true);
         host::SetAvailable(L"CreateDownloadResolutionAuthenticationRequest", false);
     },
     {"Err a"},
     kStartFailed},
    {"AuthenticationRefused",
     [] {
         host::SetNumber(kAuthenticate, true);
         host::SetNumber(host::kAuthenticationState, 1);
     },
     {"Stop a", "Err a"},
     kRefused},
    {"NetworkError", [] { ScriptVinfoError("a", 2014); }, {"Err a"}, {VIDEO_DOWNLOAD_ERROR_CGI_ERROR, kNetwork}},
    {"OtherError", [] { ScriptVinfoError("a", 1300); }, {"Stop a", "Err a"}, kRefused},
    {"NoClip",
     [] { ScriptChangedVinfo("a", [](auto& info) { info.clear_clips_info(); }); },
     {"Stop a", "Err a"},
     kStartFailed},
    {"VipVideo", [] { ScriptVipVideo("a"); }, {"Stop a", "Err a"}, kRefused},
    {"NoRoom",
     [] {
         host::Set(host::kDownloadFolder, L"X:\\");
         // No disk has room for a video of this size, so the start must fail for lack of space.
         host::ScriptEveryVinfo(INT64_MAX);
     },
     {"Err a", "DiskFull X:\\"},
     {VIDEO_P2P_DOWNLOAD_ERROR_DISK_FULL, kDiskFull}},
    {"NoProxy", Without(L"GetP2PDownloadInternalTransportMgr"), {"Stop a", "Err a"}, kStartFailed},
    {"NoUrlArray", Without(L"CreateDownloadUrlArray"), {"Stop a", "Err a"}, kStartFailed},
    {"NoOfflineTask", Without(L"CreateOfflineTask"), {"Stop a", "Err a"}, kStartFailed},
    {"NoCommandObject", Without(L"GetCommuInst"), {"Stop a", "Err a"}, kStartFailed},
    {"NoTimerObject", Without(L"CreateHostTimer"), {"Stop a", "Err a"}, kStartFailed},
    {"NoTimer", Without(L"StartTimer"), {"Stop a", "Err a"}, kStartFailed},
};

class VideoStart : public CVideoTest, public WithParamInterface<FailedStart>
{
};

TEST_P(VideoStart, ThatFailsIsReportedAndFreesItsSlot)
{
    // Keeps the server's explanation back, since it would turn the VIP_ONLY state of a refused
    // task into FAILED.
    host::HoldReplies(kErrorTextRoute);
    GetParam().arrange();
    Add({"a"});

    std::vector<std::string> events{"StatusChange a", "AddDownload 1 a_hd"};
    events.insert(events.end(), GetParam().events.begin(), GetParam().events.end());
    EXPECT_EQ(TakeEvents(), events);

    const bool refused = GetParam().error == kRefused;
    EXPECT_EQ(Error("a"), GetParam().error);
    EXPECT_EQ(Status("a"), refused ? DOWNLOAD_STATUS_VIP_ONLY : DOWNLOAD_STATUS_FAILED);
    // Only a refusal asks the server for a text, so the flag serves as the expected count: 1 for a
    // refusal and 0 otherwise.
    EXPECT_THAT(host::HeldReplies(), SizeIs(refused));
    EXPECT_THAT(host::Recorded().reports,
                Contains("type=" + std::to_string(GetParam().error.code) + "&cmd=260&id=a&str_1=hd"));
    // A failed start must neither keep its slot nor leave an object of the proxy alive.
    EXPECT_THAT(Running(), IsEmpty());
    EXPECT_EQ(host::LiveProxyObjects(), 0);
}

INSTANTIATE_TEST_SUITE_P(, VideoStart, ValuesIn(kFailedStarts), PrintToStringParamName());

using VideoErrors = CVideoTest;

TEST_F(VideoErrors, OfTheProxyAreExplainedByTheServerOnce)
{
    host::Set(host::kCookieHeader, L"Cookie: user=1");
    host::HoldReplies(kErrorTextRoute);
    ScriptTip("已下架");
    Begin({"a", "b"});
    host::FailTransfer(TransferOf("a"), 1, -7);
    // The failure is there for two ticks, but only one request for its text may go out.
    Advance(2 * kTickMs);

    EXPECT_THAT(host::HeldReplies(), SizeIs(1));
    // The error code -7 is passed on without its sign.
    EXPECT_THAT(host::Calls(), Contains(HasSubstr("UploadMode4(7)")).Times(2));
    const host::StartedRequest request = host::Recorded().requests.back();
    EXPECT_THAT(request.headers, IsSupersetOf({"Referer: pemlox.example", "Cookie: user=1"}));
    // Both sides are parsed, so the order of keys and the spacing do not matter.
    EXPECT_EQ(ParseJson(request.body), ParseJson(R"({"cache_request_list":[{"cid":"","vid":"a"}]})"));

    host::ReleaseReplies();
    EXPECT_THAT(TakeEvents(), ElementsAre("Err a", "Start b"));
    EXPECT_EQ(Error("a"), (VideoError{VIDEO_P2P_DOWNLOAD_ERROR_HLS, L"已下架"}));
    EXPECT_THAT(Transfers(), ElementsAre("b.hd"));
}

TEST_F(VideoErrors, OfTheProxyKeepTheirOwnTextWithoutAUsableReply)
{
    // In turn: no connection, a reply that is not JSON, a tip that is a number, an empty tip, and
    // a request that cannot even start. None of them may replace the text with code 42.
    const std::function<void()> servers[] = {
        [] { host::ScriptHttp(kErrorTextRoute, host::ConnectionFailure()); },
        [] { host::ScriptHttp(kErrorTextRoute, {.body = "<html>"}); },
        [] { host::ScriptHttp(kErrorTextRoute, {.body = R"({"cache_response_list":[{"tip_list":[7]}]})"}); },
        [] { ScriptTip(""); },
        [] { host::Set(host::kRefusedUrls, FromUtf8(kErrorTextRoute)); },
    };
    Begin({"a"});
    // The refused address stays last in the list, because nothing here lifts the refusal and later
    // replies would not be reached.
    for (const std::function<void()>& arrange : servers)
    {
        arrange();
        Start("a");
        Settle();
        host::FailTransfer(TransferOf("a"), 1, 42);
        Advance(kTickMs);
        EXPECT_EQ(Error("a"), (VideoError{VIDEO_P2P_DOWNLOAD_ERROR_HLS, L"下载出错[错误码:42]，请稍后重试"}));
    }
}

TEST_F(VideoErrors, OfTheLowestCodeAskForTheLargestUpload)
{
    Begin({"a"});
    // The magnitude of INT_MIN does not fit in an int, so the largest int, 2147483647, is expected
    // in its place.
    host::FailTransfer(TransferOf("a"), 1, INT_MIN);
    Advance(kTickMs);
    EXPECT_THAT(host::Calls(), Contains("UploadMode4(2147483647)"));
}

TEST_F(VideoErrors, OfTheDiskNeedNoServer)
{
    Begin({"a", "b"});
    // This code is reported as a full disk with a fixed text and its own event, and the slot then
    // goes to "b".
    host::FailTransfer(TransferOf("a"), 1, 1510029);
    Advance(kTickMs);
    EXPECT_THAT(TakeEvents(), ElementsAre("Err a", "DiskFull " + ToUtf8(HomePath(L"downloads\\")), "Start b"));
    EXPECT_EQ(Error("a"), (VideoError{VIDEO_P2P_DOWNLOAD_ERROR_DISK_FULL, kDiskFull}));

    // A file now has the folder's name, so the folder cannot be created when "b" is finished.
    RemoveDirectoryW(HomePath(L"downloads").c_str());
    PutFile(HomePath(L"downloads"));
    Finish("b");
    EXPECT_THAT(TakeEvents(), ElementsAre("Err b"));
    EXPECT_EQ(Error("b").code, VIDEO_DOWNLOAD_ERROR_EXPORT_ERROR_CREATE_DIR_FAILD);
    // The message has to carry a real error code; ":0]" would mean that the code was lost before
    // the text was made.
    EXPECT_THAT(ToUtf8(Error("b").message), AllOf(EndsWith("]，创建下载目录失败"), Not(HasSubstr(":0]"))));
    EXPECT_THAT(Transfers(), IsEmpty());
}

TEST_F(VideoErrors, OfADownloadFolderWithoutRoomForANameComeBeforeTheTransfer)
{
    // The folder is 3 + 241 + 1 = 245 characters long, which leaves too little of the 260 of
    // MAX_PATH for a file name. Error 206 in the text is the system's code for a name that is too
    // long.
    host::Set(host::kDownloadFolder, L"C:\\" + std::wstring(241, L'd') + L"\\");
    Add({"a"});
    EXPECT_THAT(TakeEvents(), ElementsAre(_, _, "Err a"));
    Start("a");
    EXPECT_THAT(TakeEvents(), ElementsAre("StatusChange a", "Err a"));

    EXPECT_EQ(Error("a"), (VideoError{VIDEO_DOWNLOAD_ERROR_EXPORT_ERROR_CREATE_DIR_FAILD,
                                      L"下载出错[错误码:206]，创建下载目录失败"}));
    // Both the first start and the repeated one are turned down before the transfer is begun.
    EXPECT_THAT(host::LoggedLines("The path is too long"), SizeIs(2));
    EXPECT_THAT(host::Calls("StartOfflineTask"), IsEmpty());
}

using VideoVip = CVideoTest;

TEST_F(VideoVip, OnlyTasksBecomeFailedWhenTheServerHasAnswered)
{
    ScriptVipVideo("a");
    Add({"a"});
    // The first "Err a" reports the refusal and the second the server's answer, which also changes
    // the state to FAILED and replaces the error code.
    EXPECT_THAT(TakeEvents(), ElementsAre(_, _, "Stop a", "Err a", "Err a"));
    EXPECT_EQ(Status("a"), DOWNLOAD_STATUS_FAILED);
    EXPECT_EQ(Error("a"), (VideoError{VIDEO_P2P_DOWNLOAD_ERROR_HLS, kVipOnly}));

    // The task has already failed, so gaining VIP status does not restart it but only gives it the
    // general message.
    host::FireVipChanged(true);
    EXPECT_THAT(TakeEvents(), ElementsAre("OpenVipSpeed", "Err a"));
    EXPECT_EQ(Error("a").message, L"下载失败,请重试或删除重新下载。");
}

TEST_F(VideoVip, FormatsRunOnlyWhileTheUserIsAVip)
{
    ScriptVipVideo("a");
    // Without the server's answer the task stays VIP_ONLY, the state from which a change to VIP
    // can start it.
    host::HoldReplies(kErrorTextRoute);
    Begin({"a"});

    host::FireVipChanged(true);
    // This answer belongs to the refusal before the restart. No "Err a" may follow from it.
    host::ReleaseReplies();
    Add({"b"});
    EXPECT_THAT(TakeEvents(), ElementsAre("StatusChange a", "OpenVipSpeed", _, _, "Start a"));
    long downloading = FALSE;
    Manager().IsDownloadingVipFormatTask(&downloading);
    EXPECT_TRUE(downloading);

    // The loss of VIP status stops "a", and "b", which had been waiting, takes over its slot.
    host::FireVipChanged(false);
    EXPECT_THAT(TakeEvents(), ElementsAre("Stop a", "CloseVipSpeed 0", "Start b"));
    Manager().IsDownloadingVipFormatTask(&downloading);
    EXPECT_FALSE(downloading);
}

TEST_F(VideoVip, PaidTasksStartAndStopTogether)
{
    ScriptVipVideo("paid");
    ScriptChangedVinfo("unpaid", [](ZelProto::VodVideoInfo& info) {
        info.set_vst(8);
        info.set_video_state(1);
        info.set_charge_state(-1);
    });
    host::HoldReplies(kErrorTextRoute);
    Begin({"unpaid", "paid"});

    // The video no longer asks for VIP but keeps vst 8. Only "paid" gets a new reply, so it alone
    // starts; "unpaid" is refused as before.
    ScriptChangedVinfo("paid", [](ZelProto::VodVideoInfo& info) { info.set_vst(8); });
    Manager().StartAlreadyPaidTask();
    EXPECT_THAT(TakeEvents(), ElementsAre("StatusChange paid", "Start paid"));
    long downloading = FALSE;
    Manager().IsDownloadingNeedPayTask(&downloading);
    EXPECT_TRUE(downloading);

    // The running task still counts as one that needs payment, so this call stops it.
    Manager().StopNeedPayTask();
    EXPECT_THAT(TakeEvents(), ElementsAre("Stop paid"));
    EXPECT_THAT(Running(), IsEmpty());
}

TEST_F(VideoVip, StopsFreeTheSlotOfATaskThatAwaitsAuthentication)
{
    // With a VIP level the video is let through at first, so that its information is known before
    // it is stopped again.
    host::SetNumber(host::kVipLevel, 1);
    ScriptVipVideo("a");
    Begin({"a"});
    Stop("a");
    // Switched on only now, so that the first start above did not have to wait for authentication.
    host::SetNumber(kAuthenticate, true);

    // Both ways of stopping must free the slot of a task that has not begun its transfer.
    for (const auto stop : {&IDownloadManager2::StopVipFormatTask, &IDownloadManager2::StopNeedPayTask})
    {
        host::HoldReplies("/auth");
        Start("a");
        EXPECT_THAT(Running(), ElementsAre("a"));
        (Manager().*stop)();
        // The late authentication reply must not bring the stopped task back to life.
        host::ReleaseReplies();
        Settle();
        EXPECT_THAT(Running(), IsEmpty());
        EXPECT_EQ(Status("a"), DOWNLOAD_STATUS_PAUSED);
    }
}

TEST_F(VideoVip, ChangesLeaveHealthyTasksAloneUnlessTheServerHasATip)
{
    ScriptVinfoError("requeued", 14);
    Begin({"requeued", "running"});
    // The task failed once and now waits for the slot that "running" holds.
    Start("requeued");
    TakeEvents();

    // Neither change gives an event as long as the server has no tip, and the same goes for the
    // reply below that is not JSON.
    host::FireVipChanged(false);
    host::FireLoginChanged(false);
    Settle();
    host::ScriptHttp(kErrorTextRoute, {.body = "not JSON"});
    host::FireLoginChanged(false);
    EXPECT_THAT(TakeEvents(), IsEmpty());

    Delete("requeued");
    ScriptTip("请登录");
    // Logging in leaves the task alone even though a tip is ready; only the logout that follows
    // applies it and ends the transfer.
    host::FireLoginChanged(true);
    EXPECT_THAT(TakeEvents(), ElementsAre("Delete requeued"));
    host::FireLoginChanged(false);
    EXPECT_THAT(TakeEvents(), ElementsAre("Err running"));
    EXPECT_EQ(Error("running").message, L"请登录");
    EXPECT_THAT(Transfers(), IsEmpty());
}

TEST_F(VideoVip, SpeedIsARandomShareThatAddsUpUntilItIsClosed)
{
    RecordSpeeds();
    // Closing what is not open gives no event, nor does opening it a second time.
    Manager().CloseVipSpeed();
    Manager().OpenVipSpeed();
    Manager().OpenVipSpeed();
    EXPECT_THAT(TakeEvents(), ElementsAre("OpenVipSpeed"));

    Begin({"a"});
    // 10 KB/s are 10240 bytes per second. The speed shown may lie up to 1024 below that, and the
    // share runs from 1024 to just under 3072.
    host::ReportProgress(TransferOf("a"), {.downloaded = 1, .speedKBps = 10});
    Advance(20 * kTickMs);
    std::set<unsigned> speeds;
    unsigned sum = 0;
    for (const std::string& event : TakeEvents())
    {
        unsigned speed = 0;
        unsigned share = 0;
        // Skips the events that are not speed reports.
        if (sscanf(event.c_str(), "Speed a %u %u", &speed, &share) != 2)
            continue;
        EXPECT_THAT(speed, AllOf(Gt(9216u), Le(10240u)));
        EXPECT_THAT(share, AllOf(Ge(1024u), Lt(3072u)));
        speeds.insert(speed);
        sum += share;
    }
    // Twenty ticks at a constant transfer speed must show at least two different values, or
    // nothing would be random.
    EXPECT_GT(speeds.size(), 1u);

    Manager().CloseVipSpeed();
    // The closing event reports the total of all the shares shown since the speed was opened.
    EXPECT_THAT(TakeEvents(), ElementsAre("CloseVipSpeed " + std::to_string(sum)));
}
}  // namespace
