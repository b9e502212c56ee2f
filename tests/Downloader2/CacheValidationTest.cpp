/*
 * Tests the run that compares the cache of completed downloads with their recorded size and fails
 * those that fall short. A test writes a task list and cache files, lets the run begin after the
 * manager has started, and reads the size queries, events and states that follow. Many tests hold
 * a reply to stop the run halfway, change the tasks meanwhile, and release the reply to see
 * whether the run still acts on what it knew before.
 */
#include "VideoScripts.h"

#include "Support/ProductFile.h"

namespace
{
using namespace testing;

class CacheValidation : public CVideoTest
{
protected:
    // Switches validation on before a test creates its manager.
    CacheValidation() { host::SetNumber(kValidateCache, true); }

    // A completed task of 800 bytes, of which the cache holds some.
    static std::string Cached(const std::string& label, size_t bytes, const std::string& attributes = {})
    {
        // The file gets the given number of bytes while the list below says 800, so 799 makes a
        // short cache and 800 a whole one.
        PutFile(host::CacheFileOf(PlayKeyOf(label)), SampleBytes(bytes));
        return ListItem(label, R"(cache_complete="true" fs="800" fid=")" + PlayKeyOf(label) + "\" " + attributes);
    }

    void BeginRun()
    {
        Manager();
        Advance(10'000);
    }

    void BeginRunUpTo(const std::string& heldRoute)
    {
        host::HoldReplies(heldRoute);
        BeginRun();
        // A held reply shows that the run has sent its request and now waits for the answer.
        PumpUntil([] { return !host::HeldReplies().empty(); });
    }

    static void FinishRun()
    {
        host::ReleaseReplies();
        // The run's end is recognized by its event subscription, which has then left the balance.
        PumpUntil([] { return !host::AdviseBalance().contains("DeletedDownloaderQuque::CDownloadMgrEvent2"); });
    }

    static std::vector<std::string> Queries() { return host::Calls("GetValidCacheSize"); }
};

TEST_F(CacheValidation, FailsOnlyTheCompletedTasksWhoseCacheIsShort)
{
    // The pxv task is not queried even though its cache is empty, nor is the paused one. The
    // real_size of 900 does not fail "whole", since kRecordRealSize is not set here and 800 bytes
    // match fs.
    PutList(Cached("pxv", 0, R"(pxv="1")") + ListItem("paused", R"(fid="paused.hd")") +
            Cached("whole", 800, R"(real_size="900")") + Cached("short", 799, R"(bHls="1")"));
    BeginRun();
    FinishRun();

    EXPECT_THAT(TakeEvents(), ElementsAre("Stop short"));
    // The number in the query is 3 for the task with bHls and 1 for the other.
    EXPECT_THAT(Queries(), ElementsAre(EndsWith("cache, 1, whole.hd)"), EndsWith("cache, 3, short.hd)")));
    EXPECT_EQ(Status("whole"), DOWNLOAD_STATUS_COMPLETED);
    EXPECT_EQ(Status("short"), DOWNLOAD_STATUS_FAILED);
    EXPECT_EQ(Error("short"), (VideoError{VIDEO_DOWNLOAD_ERROR_FILE_DELETED, L"文件缺失后损坏，请重新下载"}));

    BeginRun();
    // Still one subscription in total, so the same manager does not start a second run.
    EXPECT_THAT(host::Calls("CheckAdvise(Deleted"), SizeIs(1));
    CloseManager();
    EXPECT_EQ(Status("short"), DOWNLOAD_STATUS_PAUSED);
}

TEST_F(CacheValidation, LeavesATaskAloneWhenTheProxyCannotTell)
{
    // The query is tried but gives no size, which must not be taken for a size of 0.
    host::SetAvailable(L"GetValidCacheSize", false);
    PutList(Cached("a", 0));
    BeginRun();
    FinishRun();
    EXPECT_THAT(Queries(), SizeIs(1));
    EXPECT_EQ(Status("a"), DOWNLOAD_STATUS_COMPLETED);
}

TEST_F(CacheValidation, ComparesWithTheRealSizeThatCompletionRecorded)
{
    host::SetNumber(kRecordRealSize, true);
    Begin({"a"});
    // Completion records these 1100 bytes as the real size. The 1099 bytes written later are more
    // than kVideoSize but one short of the record, so the task fails.
    PutFile(host::CacheFileOf("a.hd"), SampleBytes(kVideoSize + 100));
    host::FinishTransfer(TransferOf("a"));
    Advance(kTickMs);
    EXPECT_THAT(ContentOf(ListPath()), HasSubstr(R"(real_size="1100")"));

    PutFile(host::CacheFileOf("a.hd"), SampleBytes(kVideoSize + 99));
    BeginRun();
    FinishRun();
    EXPECT_EQ(Status("a"), DOWNLOAD_STATUS_FAILED);
}

TEST_F(CacheValidation, DropsTheRealSizeOfATaskThatWasRestarted)
{
    host::SetNumber(kRecordRealSize, true);
    Begin({"a"});
    // Keeps the work thread from measuring the finished file until the task has been started
    // again; the late result must then be dropped.
    host::HoldThread(host::Thread::Work);
    Finish("a");
    Start("a");
    host::ResumeThread(host::Thread::Work);
    Settle();

    Manager().SaveDownloadList();
    EXPECT_THAT(Queries(), SizeIs(1));
    EXPECT_THAT(ContentOf(ListPath()), HasSubstr(R"(real_size="0")"));
}

TEST_F(CacheValidation, FetchesAMissingPlayKeyFirst)
{
    // Neither task has a fid, so the run has to fetch the video information first. It gets none
    // for "refused", which is passed over without a query or an event.
    const std::string completed = R"(cache_complete="true")";
    PutList(ListItem("refused", completed) + ListItem("a", completed));
    ScriptVinfoError("refused", 1);
    BeginRun();
    FinishRun();

    EXPECT_THAT(Queries(), ElementsAre(EndsWith(", a.hd)")));
    EXPECT_THAT(TakeEvents(), ElementsAre("Stop a"));
}

TEST_F(CacheValidation, TakesOneTaskAtATimeAndLeavesDeletedOnesOut)
{
    PutList(Cached("a", 0) + Cached("b", 0) + Cached("b/sd", 800));
    BeginRunUpTo("/valid-size");
    EXPECT_THAT(Queries(), SizeIs(1));
    // The query for "a" is already out, so its verdict comes too late; "b" is deleted before its
    // turn and is never queried. The other format of "b" is a task of its own and stays in the
    // run.
    Delete("a");
    Delete("b");
    FinishRun();

    EXPECT_THAT(Queries(), ElementsAre(_, EndsWith(", b.sd)")));
    EXPECT_THAT(TakeEvents(), ElementsAre("Delete a", "Delete b"));
}

TEST_F(CacheValidation, TakesEachTaskAsItIsWhenItsTurnComes)
{
    // At the start "restarted" is complete and "completes" is not. Both change while the run waits
    // for "a", and the state at their turn decides.
    PutList(Cached("a", 0) + Cached("restarted", 800) + ListItem("completes"));
    Start("completes");
    BeginRunUpTo("/valid-size");
    Start("restarted");
    Finish("completes");
    FinishRun();

    EXPECT_THAT(Queries(), ElementsAre(EndsWith(", a.hd)"), EndsWith(", completes.hd)")));
    EXPECT_EQ(Status("completes"), DOWNLOAD_STATUS_COMPLETED);
}

TEST_F(CacheValidation, DoesNotFailAFreshDownloadWithAStaleVerdict)
{
    PutList(Cached("a", 0));
    BeginRunUpTo("/valid-size");
    Start("a");
    Settle();
    host::FinishTransfer(TransferOf("a"));
    Advance(kTickMs);
    FinishRun();

    // The log line shows that the verdict did arrive, and the state below that it was not applied
    // to the new download.
    EXPECT_THAT(host::LoggedLines("Cache is broken"), SizeIs(1));
    EXPECT_EQ(Status("a"), DOWNLOAD_STATUS_COMPLETED);
}

TEST_F(CacheValidation, DoesNotGiveARestartedTaskTheInformationThatItFetched)
{
    SetMaximum(0);
    PutList(ListItem("a", R"(cache_complete="true")"));
    BeginRunUpTo("/vinfo");
    Start("a");
    FinishRun();
    // The information arrives after the restart, so the list must be the only file here.
    EXPECT_THAT(FilesBelow(HomePath(L"xml\\0\\")), ElementsAre("PxDownload.xml"));
}

TEST_F(CacheValidation, KeepsAFreedDllUntilItIsOver)
{
    PutList(Cached("a", 0));
    host::HoldReplies("/valid-size");
    {
        // Declared before the manager so that it is freed after it. Both go at the end of this
        // block, while the query is still unanswered.
        const UniqueModule dll(LoadLibraryW(GetProductPath().c_str()));
        CComPtr<IDownloadManager2> manager;
        CreateFromModule(dll.get(), CLSID_DownloadManager2, __uuidof(IDownloadManager2), manager.PutVoid());
        Advance(10'000);
        PumpUntil([] { return !host::HeldReplies().empty(); });
    }

    host::ReleaseReplies();
    // The DLL can leave the process only once the run has ended, so this waits for its module
    // handle to vanish.
    PumpUntil([] { return !GetModuleHandleW(GetProductPath().c_str()); });
    EXPECT_THAT(host::AdviseBalance(), IsEmpty());
    EXPECT_EQ(Status("a"), DOWNLOAD_STATUS_PAUSED);
}

using CacheValidationDeathTest = CacheValidation;

TEST_F(CacheValidationDeathTest, DoesNotHoldUpTheEndOfTheProcess)
{
    const auto exitDuringARun = [this] {
        PutList(Cached("a", 0) + Cached("b", 0));
        BeginRunUpTo("/valid-size");
        Delete("b");
        exit(7);
    };
    // The statement runs in a child process. The list read afterwards is what the child left on
    // disk, and it must already lack "b".
    EXPECT_EXIT(exitDuringARun(), ExitedWithCode(7), "");
    EXPECT_THAT(Listed(), ElementsAre("a"));
}
}  // namespace
