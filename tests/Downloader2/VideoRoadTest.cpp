#include "VideoScripts.h"

#include "com/Files.h"
#include "Support/UnionReplies.h"

#include <fmt/core.h>

namespace
{
using namespace testing;

class VideoRoad : public CVideoTest
{
protected:
    // Starts the manager on a list of the records v0 upwards, named "Title v0" and on, which lack a duration, and holds
    // back the answers to their requests for it. Each answer gives the duration 90 and the second title 二.
    void StartOnRecordsWithoutDurations(size_t records)
    {
        host::ScriptHttp(
            "/union/video",
            {.body = UnionReplyOf(UnionResultOf("x", "<duration>90</duration><second_title>二</second_title>"))});
        host::HoldReplies("/union/video");
        std::string items;
        for (size_t record = 0; record < records; ++record)
        {
            items += fmt::format(
                R"(<item formatname="hd" id="v{0}"><l id="v{0}" n="Title v{0}" secondtitle="-"/></item>)", record);
        }
        PutList(items);
        Manager();
        Settle();
    }

    // The query of each request for extended information, "ids=v0" and on, in the order asked.
    static std::vector<std::string> AskedIds()
    {
        std::vector<std::string> asked;
        for (const host::StartedRequest& request : host::Recorded().requests)
        {
            if (request.url.find("/union/video?") != std::string::npos)
                asked.push_back(request.url.substr(request.url.find("ids=")));
        }
        return asked;
    }

    static std::vector<std::string> IdsOf(size_t first, size_t end)
    {
        std::vector<std::string> ids;
        for (size_t record = first; record < end; ++record)
            ids.push_back(fmt::format("ids=v{}", record));
        return ids;
    }
};

uint64_t DownloadSizeOf(const CComPtr<IVideoDownloader2>& task)
{
    uint64_t size = 0;
    task->get_DownloadSize(&size);
    return size;
}

TEST_F(VideoRoad, LeadsFromAddingToAPlayableCopyThatSurvivesARestart)
{
    VideoToAdd video("a");
    video.vbarId = L"bar";
    video.vbarName = L"剧集";
    EXPECT_EQ(AddVideos({video, VideoToAdd("b")}), 2u);
    EXPECT_THAT(TakeEvents(), ElementsAre("StatusChange a", "StatusChange b", "AddDownload 1 a_hd", "Start a"));

    Finish("a");
    EXPECT_THAT(TakeEvents(), ElementsAre("Complete a", "Start b"));
    Finish("b");
    EXPECT_THAT(TakeEvents(), ElementsAre("Complete b", "AllComplete"));
    EXPECT_THAT(host::Recorded().reports,
                ElementsAre("type=0&cmd=228&id=a&str_1=hd", "type=0&cmd=228&id=b&str_1=hd", "cmd=259&id=a&str_1=hd",
                            "cmd=276&id=a&str_1=hd", "cmd=259&id=b&str_1=hd", "cmd=276&id=b&str_1=hd"));
    EXPECT_THAT(Transfers(), IsEmpty());
    EXPECT_EQ(host::LiveProxyObjects(), 0);

    CloseManager();
    EXPECT_EQ(Status("a"), DOWNLOAD_STATUS_COMPLETED);
    EXPECT_EQ(DownloadSizeOf(Task("a")), kVideoSize);
    EXPECT_EQ(ContentOf(HomePath(L"xml\\0\\vinfo\\a.hd.hd.0.info")),
              host::MakeVinfo("a", "hd", kVideoSize).SerializeAsString());
    const CStringW shortcut = HomePath(L"downloads\\剧集\\剧集 Title a 480P(高清).url");
    EXPECT_EQ(TextOf(*Task("a"), &IVideoDownloader2::get_ShortCutFile), shortcut);
    EXPECT_THAT(ContentOf(shortcut),
                AllOf(HasSubstr("URL=pemlox://sso/vbarid=bar&videoid=a&"), HasSubstr("EncryPXV.ico")));
    EXPECT_THAT(ToUtf8(TextOf(*Task("a"), &IVideoDownloader2::GetPlaySSO)), HasSubstr("&keyid=a.hd&formatid=hd&"));
}

TEST_F(VideoRoad, HandsTheFirstClipToTheProxy)
{
    ScriptChangedVinfo("a", [](ZelProto::VodVideoInfo& info) {
        info.set_media_format(3);
        info.set_keyid("key");
        info.set_ct(1LL << 40);
        info.set_sse("processor");
        ZelProto::ClipInfo& clip = *info.mutable_clips_info(0);
        clip.set_main_url("http://m");
        clip.set_cmd5("sum");
        for (const char* url : {"http://z", "http://m", "http://B"})
            clip.add_url_list(url);
        info.add_clips_info()->set_main_url("http://second");
    });
    Begin({"a"});

    const host::Transfer transfer = host::LiveTransfers().at(0);
    EXPECT_THAT(transfer.urls, ElementsAre("http://B", "http://m", "http://z"));
    EXPECT_THAT(transfer.params, SizeIs(21));
    EXPECT_THAT(transfer.params,
                IsSupersetOf({Pair("dl_param_play_keyid", "key.hls"), Pair("task_file_type", "3"),
                              Pair("dl_param_url_expire_time", "1099511627776"), Pair("dl_param_file_md5", "sum"),
                              Pair("dl_param_vinfo_data_processor_text", "processor")}));
    EXPECT_THAT(ToUtf8(TextOf(*Task("a"), &IVideoDownloader2::GetPlaySSO)),
                HasSubstr("&encodedcdnurl=http%253A%252F%252Fm&"));
}

TEST_F(VideoRoad, PausesAndResumesFromWhatItKnows)
{
    Begin({"a", "b"});
    host::ReportProgress(TransferOf("a"), {.downloaded = 300});
    Settle();
    EXPECT_EQ(DownloadSizeOf(Task("a")), 300u);

    Stop("a");
    EXPECT_THAT(TakeEvents(), ElementsAre("Stop a", "Start b"));
    EXPECT_THAT(Transfers(), ElementsAre("b.hd"));

    Start("a");
    EXPECT_EQ(Status("a"), DOWNLOAD_STATUS_WAITING);
    Stop("b");
    EXPECT_THAT(TakeEvents(), ElementsAre("StatusChange a", "Stop b", "Start a"));
    EXPECT_EQ(DownloadSizeOf(Task("a")), 300u);
    EXPECT_THAT(host::Calls("CreateVinfoRequest(a"), ElementsAre("CreateVinfoRequest(a, , hd)", HasSubstr(", hd, ")));
}

TEST_F(VideoRoad, KeepsItsSlotWhileOfflineAndGoesOnAfterwards)
{
    SetMaximum(2);
    Begin({"a", "b", "c"});

    host::FireNetworkChanged(false);
    EXPECT_THAT(TakeEvents(), ElementsAre("Stop a", "Err a", "Stop b", "Err b"));
    EXPECT_EQ(Status("a"), DOWNLOAD_STATUS_OFFLINE);
    EXPECT_EQ(Error("a"), (VideoError{VIDEO_DOWNLOAD_ERROR_NONE, L"您当前正处于离线状态，无法继续下载！"}));
    EXPECT_THAT(Running(), ElementsAre("a", "b"));
    EXPECT_THAT(Transfers(), IsEmpty());
    EXPECT_EQ(Start("c"), E_FAIL);

    // The automatic start makes them wait, and must not cost them their way back.
    Advance(60'000);
    TakeEvents();
    host::FireNetworkChanged(true);
    EXPECT_THAT(TakeEvents(), ElementsAre("Start a", "Start b"));
    EXPECT_EQ(Error("a").message, L"");
}

TEST_F(VideoRoad, FollowsAChangedMaximum)
{
    SetMaximum(3);
    Begin({"a", "b", "c", "d"});

    SetMaximum(1);
    EXPECT_THAT(TakeEvents(), ElementsAre("StatusChange c", "StatusChange b"));
    EXPECT_THAT(Transfers(), ElementsAre("a.hd"));

    Stop("b");
    host::SetNumber(host::kMaxVideoTasks, 3);
    host::FireSettingChanged(L"Another");
    EXPECT_THAT(TakeEvents(), ElementsAre("Stop b"));
    host::FireSettingChanged(L"MaxTaskNum");
    EXPECT_THAT(TakeEvents(), ElementsAre("Start c", "Start d"));
}

TEST_F(VideoRoad, StartsUnfinishedTasksOnceAfterAMinute)
{
    PutList(ListItem("done", R"(cache_complete="true")") + ListItem("a"));
    Manager();
    Advance(59'999);
    EXPECT_THAT(TakeEvents(), IsEmpty());
    Advance(1);
    EXPECT_THAT(TakeEvents(), ElementsAre("StatusChange a", "Start a"));

    Stop("a");
    Advance(60'000);
    EXPECT_THAT(TakeEvents(), ElementsAre("Stop a"));
}

TEST_F(VideoRoad, ReportsSpeedsOnlyWhileSomethingRuns)
{
    RecordSpeeds();
    SetMaximum(2);
    Begin({"a", "b"});
    host::ReportProgress(TransferOf("a"), {.downloaded = 1, .speedKBps = 2});
    host::ReportProgress(TransferOf("b"), {.downloaded = 1, .speedKBps = 3});
    Advance(kTickMs);
    TakeEvents();

    Advance(kTickMs);
    EXPECT_THAT(TakeEvents(), ElementsAre("TotalSpeed 5120", "Speed a 2048 4294967295", "Speed b 3072 4294967295"));

    Manager().StopAll();
    Advance(kTickMs);
    EXPECT_THAT(TakeEvents(), ElementsAre("Stop a", "Stop b"));
}

TEST_F(VideoRoad, AdoptsFilesThatAreThereWithoutAskingAnybody)
{
    PutFile(HomePath(L"downloads\\Title a 480P(高清).mp4"), "12345");
    PutFile(HomePath(L"downloads\\Title b 480P(高清).pxv"));
    Add({"a", "b", "c"});

    EXPECT_THAT(TakeEvents(), ElementsAre(_, _, _, "AddDownload 1 a_hd", "Complete a", "Complete b", "Start c"));
    EXPECT_THAT(host::Calls("CreateVinfoRequest"), ElementsAre("CreateVinfoRequest(c, , hd)"));
    uint64_t size = 0;
    Task("a")->get_FileSize(&size);
    EXPECT_EQ(size, 5u);
    EXPECT_THAT(ToUtf8(TextOf(*Task("a"), &IVideoDownloader2::GetPlaySSO)),
                AllOf(StartsWith("pemlox://playlocal/file="), EndsWith(".mp4&pathencoded=1")));

    // The sizes do not say that these two are whole.
    CloseManager();
    EXPECT_EQ(Status("a"), DOWNLOAD_STATUS_COMPLETED);
    EXPECT_EQ(Status("b"), DOWNLOAD_STATUS_COMPLETED);
}

TEST_F(VideoRoad, CompletesAThousandExistingFilesOnAFlatStack)
{
    const Labels labels = NumberedIds("v", 1, 1000);
    for (const std::string& label : labels)
        PutFile(HomePath(L"downloads\\Title " + FromUtf8(label) + L" 480P(高清).pxv"));
    std::multiset<const void*> frames;
    Events().DuringEach([&](const std::string& event) {
        if (event.starts_with("Complete"))
            frames.insert(__builtin_frame_address(0));
    });

    Add(labels);
    ASSERT_THAT(frames, SizeIs(labels.size()));
    EXPECT_THAT(frames, Each(*frames.begin()));

    // One save for adding them, and one for all the completions.
    Settle();
    EXPECT_EQ(host::LoggedLines("Save finished").size(), 2u);
}

TEST_F(VideoRoad, AsksForTheExtendedInformationOfNewAndOfIncompleteTasks)
{
    host::ScriptHttp(
        "/union/video",
        {.body = UnionReplyOf(UnionResultOf("x", "<duration>90</duration><second_title>二</second_title>"))});
    PutList(R"(<item formatname="hd" id="old"><l id="old" n="Old"/></item>)" + ListItem("whole"));
    SetMaximum(0);
    Add({"a&b=%s"});

    EXPECT_THAT(TakeEvents(), ElementsAre("StatusChange a&b=%s", _, "StatusChange a&b=%s"));
    ULONG duration = 0;
    Task("a&b=%s")->get_duration(&duration);
    EXPECT_EQ(duration, 90u);
    EXPECT_EQ(TextOf(*Task("old"), &IVideoDownloader2::get_secondtitle), L"Old 二");
    const std::vector<host::StartedRequest> requests = host::Recorded().requests;
    ASSERT_THAT(requests, SizeIs(2));
    EXPECT_THAT(requests[1].url, EndsWith("/union/video?ids=a%26b%3D%25s"));
    EXPECT_THAT(requests[1].headers, IsSupersetOf({"Referer: pemlox.example", "origin: pemlox.example"}));
}

// A long list would otherwise start a request per record at once.
TEST_F(VideoRoad, AsksForALongListsExtendedInformationAFewAtATimeInListOrder)
{
    constexpr int kRecords = 100;
    host::ScriptHttp("/union/video", {.body = UnionReplyOf(UnionResultOf("x", "<duration>90</duration>"))});
    host::HoldReplies("/union/video");
    std::string items;
    std::vector<std::string> expected;
    for (int record = 0; record < kRecords; ++record)
    {
        items += fmt::format(R"(<item formatname="hd" id="v{0}"><l id="v{0}" secondtitle="-"/></item>)", record);
        expected.push_back(fmt::format("/union/video?ids=v{}", record));
    }
    PutList(items);
    Manager();

    size_t mostOut = 0;
    for (Settle(); !host::HeldReplies().empty(); Settle())
    {
        mostOut = std::max(mostOut, host::HeldReplies().size());
        host::ReleaseReplyAt(0);
    }
    EXPECT_THAT(mostOut, AllOf(Gt(1u), Lt(size_t{kRecords} / 4)));
    std::vector<std::string> asked;
    for (const host::StartedRequest& request : host::Recorded().requests)
        asked.push_back(request.url.substr(request.url.find("/union/")));
    EXPECT_EQ(asked, expected);
    ULONG duration = 0;
    Task(fmt::format("v{}", kRecords - 1))->get_duration(&duration);
    EXPECT_EQ(duration, 90u);
}

// A server that never answers would otherwise keep every place for good.
TEST_F(VideoRoad, GivesUpAPlaceForExtendedInformationThatDoesNotComeAndTakesItIfItComesLate)
{
    constexpr size_t kRecords = 40;
    StartOnRecordsWithoutDurations(kRecords);
    const size_t places = host::HeldReplies().size();
    ASSERT_THAT(places, AllOf(Gt(1u), Lt(20u)));
    const auto asked = [] { return host::Recorded().requests.size(); };

    Advance(29 * kTickMs);
    EXPECT_EQ(asked(), places);
    EXPECT_THAT(host::LoggedLines("timed out"), IsEmpty());
    Advance(kTickMs);
    EXPECT_EQ(asked(), 2 * places);
    EXPECT_THAT(host::LoggedLines("RequestVidExtInfo timed out, vid=v0"), SizeIs(1));
    EXPECT_THAT(host::LoggedLines("timed out"), SizeIs(places));

    for (size_t late = 0; late < places; ++late)
        host::ReleaseReplyAt(0);
    Settle();
    EXPECT_EQ(asked(), 2 * places) << "A late answer freed a place that had been given up.";
    ULONG duration = 0;
    Task("v0")->get_duration(&duration);
    EXPECT_EQ(duration, 90u);

    // What timed out asks again.
    host::DropReplies();
    CloseManager();
    host::ClearRecords();
    Manager();
    Settle();
    EXPECT_EQ(AskedIds(), IdsOf(places, kRecords));
}

// A view of the list may hold a task after it is deleted, and its record with it.
TEST_F(VideoRoad, NeverAsksForTheExtendedInformationOfARecordDeletedBeforeItsTurn)
{
    constexpr size_t kRecords = 17;
    StartOnRecordsWithoutDurations(kRecords);
    ASSERT_LT(host::HeldReplies().size(), kRecords);

    const CComPtr<IVideoDownloader2> held = Task("v16");  // As the host's view of the list does.
    EXPECT_EQ(Delete("v16"), S_OK);
    for (Settle(); !host::HeldReplies().empty(); Settle())
        host::ReleaseReplyAt(0);

    EXPECT_EQ(AskedIds(), IdsOf(0, kRecords - 1));
}

// What the host or the list may do to a loaded record's task while its extended information is still to come.
enum class TaskMove
{
    Started,
    StartedWithNoSlot,
    StartedStoppedAndStartedAgain,
    StartedByTheListAfterAMinute,
};

struct AwaitedRecord
{
    TaskMove move;
    bool askedAlready;  // Its answer is on its way, rather than its request waiting for its turn.
};

void PrintTo(const AwaitedRecord& record, std::ostream* out)
{
    constexpr const char* kMoves[] = {"started", "started with no slot", "started, stopped and started again",
                                      "started by the list after a minute"};
    *out << kMoves[static_cast<int>(record.move)] << (record.askedAlready ? ", asked already" : ", before its turn");
}

class VideoRoadAwaitedRecord : public VideoRoad, public WithParamInterface<AwaitedRecord>
{
};

TEST_P(VideoRoadAwaitedRecord, StillGetsItsExtendedInformationOnceAndKeepsIt)
{
    constexpr size_t kRecords = 17;
    StartOnRecordsWithoutDurations(kRecords);
    ASSERT_LT(host::HeldReplies().size(), kRecords);
    const std::string label = GetParam().askedAlready ? "v0" : "v16";

    switch (GetParam().move)
    {
    case TaskMove::Started:
        EXPECT_EQ(Start(label), S_OK);
        break;
    case TaskMove::StartedWithNoSlot:
        SetMaximum(0);
        EXPECT_EQ(Start(label), S_OK);
        break;
    case TaskMove::StartedStoppedAndStartedAgain:
        EXPECT_EQ(Start(label), S_OK);
        Settle();
        EXPECT_EQ(Stop(label), S_OK);
        Settle();
        EXPECT_EQ(Start(label), S_OK);
        break;
    case TaskMove::StartedByTheListAfterAMinute:
        Advance(60'000);
        break;
    }
    Settle();
    ASSERT_THAT(Status(label), AnyOf(DOWNLOAD_STATUS_WAITING, DOWNLOAD_STATUS_DOWNLOADING));
    for (Settle(); !host::HeldReplies().empty(); Settle())
        host::ReleaseReplyAt(0);

    EXPECT_EQ(AskedIds(), IdsOf(0, kRecords));
    ULONG duration = 0;
    Task(label)->get_duration(&duration);
    EXPECT_EQ(duration, 90u);
    EXPECT_EQ(TextOf(*Task(label), &IVideoDownloader2::get_secondtitle), FromUtf8("Title " + label + " 二"));

    CloseManager();
    host::ClearRecords();
    Manager();
    Settle();
    EXPECT_THAT(AskedIds(), IsEmpty());
}

std::vector<AwaitedRecord> EveryAwaitedRecord()
{
    std::vector<AwaitedRecord> records;
    for (const TaskMove move : {TaskMove::Started, TaskMove::StartedWithNoSlot, TaskMove::StartedStoppedAndStartedAgain,
                                TaskMove::StartedByTheListAfterAMinute})
    {
        for (const bool askedAlready : {false, true})
            records.push_back({move, askedAlready});
    }
    return records;
}

INSTANTIATE_TEST_SUITE_P(, VideoRoadAwaitedRecord, ValuesIn(EveryAwaitedRecord()));

// A list whose server is silent starts its unfinished tasks while most of its records still wait for their turn.
TEST_F(VideoRoad, AsksForEveryRecordOnceThoughTheServerIsSilentPastTheMinute)
{
    constexpr size_t kRecords = 65;
    StartOnRecordsWithoutDurations(kRecords);
    Advance(60'000);
    ASSERT_EQ(Status("v0"), DOWNLOAD_STATUS_DOWNLOADING);
    ASSERT_LT(AskedIds().size(), kRecords);

    for (int minute = 0; minute < 60 && AskedIds().size() < kRecords; ++minute)
        Advance(60'000);
    EXPECT_EQ(AskedIds(), IdsOf(0, kRecords));
}

TEST_F(VideoRoad, TakesTheAnswersFormatNameUnlessItIsEmpty)
{
    SetMaximum(3);
    ScriptChangedVinfo("a", [](ZelProto::VodVideoInfo& info) { info.mutable_current_format()->clear_name(); });
    ScriptChangedVinfo("b", [](ZelProto::VodVideoInfo&) {});
    Begin({"a/sd", "b/uhd", "b"});

    EXPECT_THAT(Listed(), ElementsAre("a/sd", "b", "b"));
    EXPECT_FALSE(Task("b/uhd"));
    CComPtr<IVideoDownloader2> first;
    Manager().EnumDownloadListItem(1, first.Put());
    EXPECT_EQ(Task("b"), first);

    first.Reset();
    CloseManager();
    EXPECT_THAT(Listed(), ElementsAre("a/sd", "b"));
}

TEST_F(VideoRoad, EndsTheAnswersTextsAtANulAsTheListDoes)
{
    SetMaximum(2);
    ScriptChangedVinfo("a", [](ZelProto::VodVideoInfo& info) { info.mutable_current_format()->set_name("sd\0x", 4); });
    ScriptChangedVinfo("b", [](ZelProto::VodVideoInfo& info) { info.mutable_current_format()->set_name("\0x", 2); });
    Begin({"a", "b"});

    EXPECT_THAT(Listed(), ElementsAre("a/sd", "b"));
    CloseManager();
    EXPECT_THAT(Listed(), ElementsAre("a/sd", "b"));
}

TEST_F(VideoRoad, RemovesTheCacheOfThePreviousPlayKeyOnly)
{
    const auto restartWith = [this](const char* keyId, int mediaFormat) {
        ScriptChangedVinfo("a", [&](ZelProto::VodVideoInfo& info) {
            info.set_keyid(keyId);
            info.set_media_format(mediaFormat);
        });
        Stop("a");
        Start("a");
        Settle();
    };
    Begin({"a"});

    restartWith("same play key", 1);
    EXPECT_THAT(host::Calls("RemoveCachedResource"), IsEmpty());
    restartWith("new", 3);
    EXPECT_THAT(host::Calls("RemoveCachedResource"), ElementsAre("RemoveCachedResource(1000, a.hd)"));
    EXPECT_THAT(Transfers(), ElementsAre("new.hls"));
}

TEST_F(VideoRoad, KeepsEveryFileInsideItsFolder)
{
    ScriptChangedVinfo("a", [](ZelProto::VodVideoInfo& info) {
        info.set_keyid("..\\..\\key");
        info.mutable_current_format()->set_format_id("../id");
        info.mutable_current_format()->set_name("\\..\\x");
    });
    VideoToAdd video("a");
    video.vbarName = L"..";
    video.name = L"..\\..\\title\r";
    AddVideos({video});
    Settle();
    host::FinishTransfer(host::LiveTransfers().at(0).id);
    Advance(kTickMs);

    EXPECT_THAT(FilesBelow(HomePath()), ElementsAre("downloads\\__\\.._.._title _.._x(_.._x).url",
                                                    "xml\\0\\PxDownload.xml", "xml\\0\\vinfo\\.._.._key..._id.0.info"));
}

// Under Wine a name of more than 255 bytes of UTF-8 may be cut, and the cut file then opens by the whole name. So there
// the names of the Chinese episodes, which begin alike, open one file.
TEST_F(VideoRoad, DownloadsEpisodesWhoseNamesAreTooLongForAPathAndWritesTheirShortcuts)
{
    const struct
    {
        std::wstring vbarName;
        std::wstring title;
        Labels labels;
    } kVBars[] = {{std::wstring(207, L'v'), std::wstring(245, L't'), {"a", "b"}},
                  {L"剧集", L"剧集" + std::wstring(245, L'题'), {"c", "d"}}};
    for (const auto& [vbarName, title, labels] : kVBars)
    {
        std::vector<VideoToAdd> videos;
        for (const std::string& label : labels)
        {
            VideoToAdd& video = videos.emplace_back(label);
            video.vbarId = L"bar";
            video.vbarName = vbarName.c_str();
            video.name = (title + L" 第" + FromUtf8(label) + L"集").c_str();
        }
        AddVideos(videos);
        TakeEvents();

        Finish(labels[0]);
        EXPECT_THAT(TakeEvents(), ElementsAre("Complete " + labels[0], "Start " + labels[1]));
        Finish(labels[1]);
        EXPECT_THAT(TakeEvents(), ElementsAre("Complete " + labels[1], "AllComplete"));
        for (const std::string& label : labels)
        {
            const CStringW shortcut = TextOf(*Task(label), &IVideoDownloader2::get_ShortCutFile);
            EXPECT_LT(shortcut.size(), size_t{MAX_PATH});
            EXPECT_THAT(ToUtf8(shortcut), EndsWith("~" + label + " 480P(高清).url"));
            EXPECT_TRUE(IsFile(shortcut)) << ToUtf8(shortcut);
        }
    }
}

TEST_F(VideoRoad, KeepsTheCutFilesOfVidsThatDifferOnlyInCaseApart)
{
    const Labels labels{"e", "E"};
    std::vector<VideoToAdd> videos;
    for (const std::string& label : labels)
    {
        ScriptChangedVinfo(label, [](ZelProto::VodVideoInfo& info) { info.set_keyid(std::string(300, 'k')); });
        videos.emplace_back(label).name = std::wstring(300, L't').c_str();
    }
    AddVideos(videos);
    Finish("e");
    Finish("E");
    EXPECT_THAT(TakeEvents(), IsSupersetOf({"Complete e", "Complete E"}));

    const CStringW kept = TextOf(*Task("E"), &IVideoDownloader2::get_ShortCutFile);
    EXPECT_THAT(ToUtf8(kept), EndsWith("~^E 480P(高清).url"));
    EXPECT_THAT(FilesBelow(HomePath(L"xml\\0\\vinfo")),
                UnorderedElementsAre(EndsWith("k~e.hd.0.info"), EndsWith("k~^E.hd.0.info")));
    for (const std::string& file : FilesBelow(HomePath()))
        EXPECT_LT(HomePath(FromUtf8(file)).size(), size_t{MAX_PATH}) << file;

    Delete("e", TRUE);
    EXPECT_TRUE(IsFile(kept));
    EXPECT_THAT(FilesBelow(HomePath(L"xml\\0\\vinfo")), ElementsAre(EndsWith("k~^E.hd.0.info")));
}

TEST_F(VideoRoad, DeletesLocalFilesOnlyForAFlagOfOne)
{
    Begin({"a", "b"});
    Finish("a");
    Finish("b");
    TakeEvents();

    EXPECT_EQ(Delete("a", -1), S_OK);
    EXPECT_EQ(Delete("b", TRUE), S_OK);
    EXPECT_THAT(TakeEvents(), ElementsAre("Delete a", "Delete b"));
    EXPECT_THAT(FilesBelow(HomePath()), ElementsAre("cache\\a.hd", "downloads\\Title a 480P(高清).url",
                                                    "xml\\0\\PxDownload.xml", "xml\\0\\vinfo\\a.hd.hd.0.info"));
    EXPECT_THAT(host::AdviseBalance(), Not(Contains(Key("CVideoDownloader2::CPemloxTimerEvent"))));
}
}  // namespace
