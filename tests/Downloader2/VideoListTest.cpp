#include "VideoScripts.h"

#include "com/Files.h"

namespace
{
using namespace testing;

class VideoList : public CVideoTest
{
protected:
    static constexpr UINT kAutoSaveMs = 5000;
    static constexpr DISPID kOnDownloadStop = 2;

    std::string Saved() const { return ContentOf(ListPath()); }
    static size_t CountSaves() { return host::LoggedLines("Save finished").size(); }

    UniqueHandle Occupy(const CStringW& path) const
    {
        return AdoptHandle(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_ALWAYS, 0, nullptr));
    }
};

TEST_F(VideoList, WritesBackWhatItRead)
{
    const std::string record =
        R"(<l ds="5000000000" add_timestamp="1700000000" cache_complete="true" real_size="5000000002" id="a" )"
        R"(secondtitle="名 &amp; 2" n="名" vbarname="Bar" vbarid="b" fn="Bar 名" videopic="pic" cdnurl="cdn" )"
        R"(duration="90" keyid="key" vinfo="text" vbarIndex="3" lvid="link" cfid="7" fid="key.hls" sshot="-2" )"
        R"(fs="5000000001" download_size="4" bHls="1" pxv="0">)";
    const std::string segment = R"(<FormatSegment LocalFile="C:\a.pxv" ShortCutFile="C:\a.url"/>)";
    PutList(R"(<item formatname="fhd" id="a">)" + record + R"(<FormatSegment LocalFile="old"/>)" + segment +
            "</l></item>");

    EXPECT_EQ(Manager().SaveDownloadList(), S_OK);
    EXPECT_THAT(Saved(), AllOf(StartsWith(R"(<?xml version="1.0" encoding="utf-8" ?>)"),
                               HasSubstr(R"(<item formatname="fhd" id="a">)"), HasSubstr(record), HasSubstr(segment),
                               Not(HasSubstr("old"))));
    EXPECT_THAT(TakeEvents(), IsEmpty());
    EXPECT_THAT(host::Recorded().requests, IsEmpty());
}

TEST_F(VideoList, LoadsWhatMakesSenseOfOddItems)
{
    PutList(R"(<item id="plain"><l add_timestamp="4294967295" real_size="9" fs="x"/></item>)"
            R"(<item id="recordless"/><item formatname="hd"><l id="nameless"/></item>)" +
            ListItem("one", R"(cache_complete="1")") + ListItem("one") +
            ListItem("whole", R"(cache_complete="false" fs="5" download_size="5")") +
            ListItem("short", R"(fs="5" download_size="4")"));

    EXPECT_THAT(Listed(), ElementsAre("plain/sd", "one", "whole", "short"));
    EXPECT_EQ(Status("plain/sd"), DOWNLOAD_STATUS_PAUSED);
    EXPECT_EQ(Status("one"), DOWNLOAD_STATUS_COMPLETED);
    EXPECT_EQ(Status("whole"), DOWNLOAD_STATUS_COMPLETED);
    EXPECT_EQ(Status("short"), DOWNLOAD_STATUS_PAUSED);

    Manager().SaveDownloadList();
    EXPECT_THAT(Saved(), AllOf(HasSubstr(R"(add_timestamp="0" cache_complete="false" real_size="0" id="plain")"),
                               HasSubstr(R"(duration="4294967295" keyid="" vinfo="" vbarIndex="2147483647")"),
                               HasSubstr(R"(sshot="-1" fs="0")")));
}

TEST_F(VideoList, IsNotSavedByStoppingOrDeleting)
{
    Begin({"a", "b"});
    const size_t saves = CountSaves();
    Manager().StopAll();
    Delete("b");
    Advance(kAutoSaveMs);

    EXPECT_EQ(CountSaves(), saves);
    EXPECT_THAT(Saved(), HasSubstr(R"(id="b")"));
}

TEST_F(VideoList, IsSavedAutomaticallyOneSaveAtATime)
{
    Begin({"a"});
    host::ClearRecords();
    host::HoldThread(host::Thread::Work);
    Advance(2 * kAutoSaveMs);
    host::ResumeThread(host::Thread::Work);
    Settle();
    EXPECT_EQ(CountSaves(), 1u);

    host::RefusePosts(host::Thread::Work);
    Advance(kAutoSaveMs);
    EXPECT_EQ(CountSaves(), 2u);
    host::RefusePosts(host::Thread::Work, false);
    Advance(kAutoSaveMs);
    EXPECT_EQ(CountSaves(), 3u);
}

TEST_F(VideoList, NeverGivesWayToAnOlderSnapshot)
{
    SetMaximum(0);
    host::HoldThread(host::Thread::Work);
    Add({"a"});
    Delete("a");
    EXPECT_EQ(Manager().SaveDownloadList(), S_OK);

    host::ResumeThread(host::Thread::Work);
    Settle();
    EXPECT_THAT(Saved(), Not(HasSubstr("<item")));
}

TEST_F(VideoList, KeepsTheOldFileWhenASaveFails)
{
    PutList(ListItem("a"));
    const std::string old = Saved();
    Delete("a");

    for (const CStringW& occupied : {ListPath(), CStringW(ListPath() + L".tmp")})
    {
        UniqueHandle file = Occupy(occupied);
        EXPECT_EQ(Manager().SaveDownloadList(), E_FAIL);
        file.reset();
        EXPECT_EQ(Saved(), old);
    }
    EXPECT_THAT(host::LoggedLines("Save file result = 4."), SizeIs(2));
    EXPECT_EQ(Manager().SaveDownloadList(), S_OK);
    EXPECT_THAT(FilesBelow(HomePath(L"xml\\0\\")), ElementsAre("PxDownload.xml"));
}

TEST_F(VideoList, IsSetAsideWhenItCannotBeLoaded)
{
    for (const char* damaged : {"<pemlox><list><item", "<pemlox/>"})
    {
        PutFile(ListPath(), damaged);
        EXPECT_THAT(Listed(), IsEmpty());
        Manager().SaveDownloadList();
        CloseManager();
        EXPECT_EQ(ContentOf(ListPath() + L".bad"), damaged);
    }

    PutList(ListItem("a"));
    UniqueHandle file = Occupy(ListPath());
    EXPECT_THAT(Listed(), IsEmpty());
    file.reset();
    CloseManager();
    EXPECT_THAT(ContentOf(ListPath() + L".bad"), HasSubstr(R"(id="a")"));
}

TEST_F(VideoList, IsSavedAndTheHostLetGoWhenTheDllIsFreed)
{
    host::SetNumber(kAuthenticate, true);
    Create<IDownloadManager2>(CLSID_DownloadManager2);
    EXPECT_EQ(Export<HRESULT()>("DllCanUnloadNow")(), S_FALSE);
    Begin({"a", "b"});
    Delete("b");

    CloseManager();
    EXPECT_THAT(Saved(), AllOf(HasSubstr(R"(id="a")"), Not(HasSubstr(R"(id="b")"))));
    EXPECT_THAT(host::AdviseBalance(), IsEmpty());
    EXPECT_THAT(host::LiveTimers(), IsEmpty());
    EXPECT_THAT(Transfers(), IsEmpty());
    EXPECT_EQ(host::LiveAuthenticationRequests(), 0);
}

TEST_F(VideoList, IsFinalWhenASinkHearsOfTheLastStop)
{
    Begin({"a", "b"});
    host::ClearRecords();
    IDownloadManager2& manager = Manager();
    CEventRecorder sink(&manager, DIID__IDownloadManagerEvents2,
                        [](DISPID id, const CEventArguments&) { return id == kOnDownloadStop ? "Stop" : ""; });
    sink.During("Stop", [&] {
        const VideoToAdd waiting("b");
        const VideoToAdd video("c");
        tagDOWN_TASK record = video.Record();
        EXPECT_EQ(manager.AddTasks(&record, 1, nullptr), E_FAIL);
        manager.AddVBar(video.vid.Get(), nullptr, video.formatName.Get());
        manager.StartDownload(waiting.vid.Get(), waiting.formatName.Get());
        manager.UnLockDownload();
        manager.DeleteDownloadByVid(waiting.vid.Get(), FALSE);
        EXPECT_EQ(manager.SaveDownloadList(), E_FAIL);
        sink.Disconnect();
    });

    CloseManager();
    EXPECT_THAT(sink.Take(), ElementsAre("Stop"));
    EXPECT_THAT(host::Calls("CreateVinfoRequest"), IsEmpty());
    EXPECT_THAT(host::Recorded().requests, IsEmpty());
    EXPECT_THAT(Listed(), ElementsAre("a", "b"));
}

using VideoListDeathTest = VideoList;

TEST_F(VideoListDeathTest, IsSavedWhenTheProcessExits)
{
    const auto exitWhileDownloading = [this] {
        host::HoldThread(host::Thread::Work);
        Begin({"a"});
        exit(7);
    };
    EXPECT_EXIT(exitWhileDownloading(), ExitedWithCode(7), "");
    EXPECT_THAT(Listed(), ElementsAre("a"));
}
}  // namespace
