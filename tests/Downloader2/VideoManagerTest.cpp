#include "VideoScripts.h"

#include "com/Registry.h"
#include "com/Variant.h"
#include "PemloxBase/System.h"
#include "ZelPlayer/PxvCache.h"

#include <thread>

namespace
{
using namespace testing;

using VideoManager = CVideoTest;

TEST_F(VideoManager, ConnectsToTheHostAndRecordsTheShortcutFolder)
{
    host::SetNumber(host::kVipLevel, 1);
    host::SetNumber(host::Remote(L"pc_download_new_download_auto_save_interval"), 7000);
    Manager().CloseVipSpeed();

    EXPECT_THAT(TakeEvents(), ElementsAre("CloseVipSpeed 0"));
    EXPECT_THAT(host::LiveTimers(), ElementsAre(60'000, 7000, 10'000, 1000));
    EXPECT_THAT(host::AdviseBalance(),
                ElementsAre(Key("CDownloadManager2::CPemloxAppLoginEvent"),
                            Key("CDownloadManager2::CPemloxCommandEvent"), Key("CDownloadManager2::CPemloxTimerEvent"),
                            Key("CDownloadManager2::CSetupShellEvent")));
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, base::GetRegPemloxRootPath() + L"\\Download", L"path"),
              HomePath(L"cache\\下载剧集快捷方式\\"));
    EXPECT_EQ(Create<IDownloadManager2>(CLSID_DownloadManager2), &Manager());
}

TEST_F(VideoManager, IsInertInTheTipsModule)
{
    host::SetNumber(host::kTipsModule, true);
    PutList(ListItem("saved"));
    const std::string list = ContentOf(ListPath());

    EXPECT_THAT(Listed(), IsEmpty());
    EXPECT_THAT(host::AdviseBalance(), IsEmpty());
    EXPECT_EQ(Add({"a"}), 1u);
    EXPECT_EQ(Manager().SaveDownloadList(), S_OK);
    CloseManager();
    EXPECT_EQ(ContentOf(ListPath()), list);
}

TEST_F(VideoManager, ServesWithoutTheHostsObjects)
{
    for (const wchar_t* missing : {L"Rostel.dll", L"Wendrel.dll", L"GetCommuInst", L"GetStatisticInst"})
        host::SetAvailable(missing, false);
    // Nothing would see the transfer end, so none is started.
    Add({"a", "b"});
    EXPECT_THAT(TakeEvents(), ElementsAre(_, _, _, "Stop a", "Err a", "Stop b", "Err b"));
    EXPECT_THAT(Listed(), ElementsAre("a", "b"));
    EXPECT_EQ(Manager().SaveDownloadList(), S_OK);
    EXPECT_THAT(host::LiveTimers(), IsEmpty());
}

TEST_F(VideoManager, AddsEachVideoOncePerFormat)
{
    SetMaximum(0);
    EXPECT_EQ(Manager().AddTasks(nullptr, 1, nullptr), E_FAIL);
    EXPECT_EQ(Add({"é/a b&"}), 1u);
    TakeEvents();
    host::ClearRecords();

    VideoToAdd nameless("x");
    nameless.formatName = nullptr;
    EXPECT_EQ(AddVideos({VideoToAdd("é/a b&"), nameless, VideoToAdd("É/a b&"), VideoToAdd("é")}), 2u);
    EXPECT_THAT(TakeEvents(), ElementsAre("StatusChange É/a b&", "StatusChange é", "AddDownload 1 é_a b&"));
    EXPECT_THAT(host::Recorded().reports, ElementsAre("type=1&cmd=228&id=%C3%A9&str_1=a+b%26", _, _));

    const CComBSTR decomposed(L"e\u0301");
    DOWNLOAD_STATUS status = DOWNLOAD_STATUS_NONE;
    EXPECT_EQ(Manager().GetDownloadStatusByVid(decomposed.Get(), &status),
              IsSameText(decomposed, L"é") ? S_OK : S_FALSE);
}

TEST_F(VideoManager, GivesOneStatusForAllFormatsOfAVideo)
{
    const auto statusOfA = [this] {
        DOWNLOAD_STATUS status = DOWNLOAD_STATUS_EXPORTING;
        const HRESULT result = Manager().GetDownloadStatusByVid(CComBSTR(L"a").Get(), &status);
        EXPECT_EQ(result, status == DOWNLOAD_STATUS_NONE ? S_FALSE : S_OK);
        return status;
    };
    EXPECT_EQ(statusOfA(), DOWNLOAD_STATUS_NONE);
    Begin({"a/sd"});
    Finish("a/sd");
    EXPECT_EQ(statusOfA(), DOWNLOAD_STATUS_COMPLETED);
    Begin({"a", "a/uhd"});
    EXPECT_EQ(statusOfA(), DOWNLOAD_STATUS_DOWNLOADING);
    ScriptVinfoError("a", 14);
    Stop("a");
    Settle();
    EXPECT_EQ(statusOfA(), DOWNLOAD_STATUS_PAUSED);
    Delete("a");
    EXPECT_EQ(statusOfA(), DOWNLOAD_STATUS_FAILED);
}

TEST_F(VideoManager, DeletesEveryFormatOfAVideoAndStartsNothingWhileLocked)
{
    Begin({"a", "b", "a/sd"});
    const CComBSTR vid(L"a");
    EXPECT_EQ(Manager().DeleteDownload(vid.Get(), nullptr, FALSE), S_FALSE);

    Manager().LockDownload();
    EXPECT_EQ(Manager().DeleteDownloadByVid(vid.Get(), FALSE), S_FALSE);
    EXPECT_THAT(TakeEvents(), ElementsAre("Stop a", "Delete a", "Delete a/sd"));
    Manager().UnLockDownload();
    EXPECT_THAT(TakeEvents(), ElementsAre("Start b"));
    EXPECT_THAT(Transfers(), ElementsAre("b.hd"));
}

TEST_F(VideoManager, AnswersBadArgumentsWithItsDocumentedCodes)
{
    IDownloadManager2& manager = Manager();
    const CComBSTR text(L"a");
    CComPtr<IVideoDownloader2> task;
    ULONG count = 1;
    IVideoDownloader2** running = nullptr;

    EXPECT_EQ(manager.StartDownload(text.Get(), text.Get()), E_FAIL);
    EXPECT_EQ(manager.StopDownload(nullptr, nullptr), S_OK);
    EXPECT_EQ(manager.GetVideoDownloader2(text.Get(), text.Get(), task.Put()), E_FAIL);
    EXPECT_EQ(manager.GetVideoDownloader2(text.Get(), text.Get(), nullptr), E_FAIL);
    EXPECT_EQ(manager.GetDownloadStatusByVid(text.Get(), nullptr), E_FAIL);
    EXPECT_EQ(manager.GetDownloadCount(nullptr), E_FAIL);
    EXPECT_EQ(manager.IsDownloadingNeedPayTask(nullptr), E_POINTER);
    EXPECT_EQ(manager.GetDownloadingList(&count, &running), S_FALSE);
    EXPECT_EQ(count, 0u);

    EXPECT_EQ(manager.EnumDownloadListItem(0, nullptr), E_FAIL);
    EXPECT_EQ(manager.EnumDownloadListItem(0, task.Put()), HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
    EXPECT_THAT(host::LoggedLines("索引越界"), IsEmpty());
    manager.EnumDownloadListItem(1, task.Put());
    EXPECT_THAT(host::LoggedLines("[CDownloadManager2::EnumDownloadListItem]索引越界！"), SizeIs(1));
}

TEST_F(VideoManager, GivesThePlayerOnlyFilesThatExist)
{
    const CStringW path = HomePath(L"downloads\\Title a 480P(高清).mp4");
    PutFile(path);
    Begin({"a/odd", "a/sd", "a"});
    Stop("a/odd");
    Stop("a/sd");
    const auto cache = CComPtr(&Manager()).As<PxPlayer::IPxvCache>();
    const CComBSTR vid(L"a");
    CComBSTR file;
    CComBSTR format;

    EXPECT_EQ(cache->GetBestLocalFile(vid.Get(), file.Put(), format.Put()), S_OK);
    EXPECT_EQ(CStringW(file), path);
    EXPECT_EQ(cache->GetLocalFile(vid.Get(), format.Get(), 0, file.Put()), S_OK);
    EXPECT_EQ(CStringW(file), path);

    Begin({"a/uhd"});
    EXPECT_EQ(cache->GetLocalFile(vid.Get(), CComBSTR(L"uhd").Get(), 0, file.Put()), S_FALSE);
    EXPECT_EQ(cache->GetBestLocalFile(vid.Get(), nullptr, nullptr), E_FAIL);
}

TEST_F(VideoManager, DestroysATaskOnTheMainThreadWhoeverHeldItLast)
{
    Begin({"a"});
    CComPtr<IVideoDownloader2> task = Task("a");
    Delete("a");
    Settle();

    std::thread([&] { task.Reset(); }).join();
    EXPECT_FALSE(host::IsIdle());
}

TEST_F(VideoManager, ServesATaskWithoutARecordThroughItsClassObject)
{
    const auto task = Create<IVideoDownloader2>(CLSID_VideoDownloader2);
    CComBSTR text;
    uint64_t size = 0;
    long flag = 0;

    EXPECT_EQ(task->put_secondtitle(nullptr), S_OK);
    EXPECT_EQ(task->put_duration(1), S_OK);
    EXPECT_EQ(task->GetPlaySSO(text.Put()), S_OK);
    EXPECT_TRUE(text.Get() && text.IsEmpty());
    EXPECT_EQ(task->get_LocalFile(text.Put()), E_FAIL);
    EXPECT_TRUE(text.Get() && text.IsEmpty());
    EXPECT_EQ(task->GetErrorInfo(nullptr, text.Put()), E_FAIL);
    EXPECT_EQ(task->IsVipFormatTask(&flag), E_FAIL);
    EXPECT_EQ(task->get_DownloadSize(&size), S_OK);
    EXPECT_EQ(task->get_FileSize(&size), S_OK);
    EXPECT_EQ(size, 1u);
    EXPECT_EQ(task->get_Name(nullptr), E_FAIL);

    constexpr DISPID kDownloadStatus = 9;
    DISPPARAMS none{};
    CComVariant status;
    EXPECT_EQ(task->Invoke(kDownloadStatus, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &status, nullptr, nullptr), S_OK);
    EXPECT_EQ(V_I4(&status), DOWNLOAD_STATUS_PAUSED);
}
}  // namespace
