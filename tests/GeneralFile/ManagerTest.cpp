#include "Support/GameTest.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace
{
class GameManager : public CGameTest
{
protected:
    void AddAll(std::initializer_list<const wchar_t*> keyIds)
    {
        for (const wchar_t* keyId : keyIds)
            Add({.keyId = keyId});
        Events().Take();
    }

    static void SetMaximum(int running)
    {
        host::SetNumber({L"Setup", L"MaxTaskNumGame"}, running - 1);
        host::FireSettingChanged(L"MaxTaskNumGame");
    }

    // Leaves what the proxy reports on its way to the main thread until the action has run.
    static void Overtake(const std::function<void()>& report, const std::function<void()>& action)
    {
        host::HoldThread(host::Thread::Main);
        report();
        Settle();
        action();
        host::ResumeThread(host::Thread::Main);
        Settle();
    }
};

TEST_F(GameManager, RunsOneMoreThanTheSettingAndFollowsIt)
{
    AddAll({L"a", L"b", L"c", L"d"});
    EXPECT_THAT(Running(), ElementsAre("a", "b", "c"));

    Pause(L"a");
    EXPECT_THAT(Events().Take(), ElementsAre("Stop a", "Start d"));
    EXPECT_EQ(Get(L"a", &Task::get_DownloadStatusStr), "已暂停");

    SetMaximum(1);
    EXPECT_THAT(Events().Take(), ElementsAre("StatusChange d", "StatusChange c"));
    EXPECT_THAT(host::LiveTransfers(), SizeIs(1));
    SetMaximum(0);
    EXPECT_THAT(Running(), ElementsAre("b"));
    SetMaximum(4);
    EXPECT_THAT(Running(), ElementsAre("b", "c", "d"));
}

TEST_F(GameManager, StopsAllAndStartsAllButTheCompleted)
{
    AddAll({L"done", L"failed", L"a", L"b", L"c", L"d"});
    Deliver(L"done", "bytes");
    host::FailTransfer(TransferOf(L"failed"), 7, -19904);
    Settle();
    EXPECT_EQ(State(L"failed"), "FAILED 7.-19904.0 P2P ERROR");
    Events().Take();

    Manager().StopAll();
    EXPECT_THAT(Events().Take(), ElementsAre("Stop a", "Stop b", "Stop c", "Stop d"));
    EXPECT_THAT(host::LiveTransfers(), IsEmpty());

    // The automatic start comes once.
    Advance(60000);
    EXPECT_THAT(Running(), ElementsAre("failed", "a", "b"));
    Manager().StopAll();
    Advance(60000);
    EXPECT_THAT(Running(), IsEmpty());
}

TEST_F(GameManager, SumsTheSpeedsOnlyWhileSomethingRuns)
{
    AddAll({L"a", L"b"});
    host::ReportProgress(TransferOf(L"a"), {.downloaded = 1, .total = 9, .speedKBps = 1});
    // Four gigabytes and two kilobytes a second: the bytes wrap at 32 bits.
    host::ReportProgress(TransferOf(L"b"), {.downloaded = -1, .total = 0, .speedKBps = 0x400002});
    Advance(1000);
    EXPECT_THAT(Events().Take(), ElementsAre("Speed a 1024", "Speed b 2048", "TotalSpeed 3072"));

    uint64_t untouched = 42;
    Find(L"b")->get_FileSize(&untouched);
    EXPECT_EQ(untouched, 42u);

    Manager().StopAll();
    Events().Take();
    Advance(1000);
    EXPECT_THAT(Events().Take(), IsEmpty());
}

TEST_F(GameManager, KeepsTheSlotsWhileOffline)
{
    AddAll({L"a", L"b"});
    host::FireNetworkChanged(false);
    EXPECT_THAT(Events().Take(), ElementsAre("Stop a", "Err a", "Stop b", "Err b"));
    Advance(2000);
    EXPECT_EQ(State(L"a"), "OFFLINE");
    EXPECT_THAT(Running(), ElementsAre("a", "b"));
    EXPECT_THAT(host::LiveTransfers(), IsEmpty());
    EXPECT_EQ(Start(L"a"), E_FAIL);
    Events().Take();

    host::FireNetworkChanged(true);
    EXPECT_THAT(Events().Take(), ElementsAre("Start a", "Start b"));
    EXPECT_THAT(host::LiveTransfers(), SizeIs(2));
}

TEST_F(GameManager, ReportsAFullDisk)
{
    AddAll({L"a"});
    host::FailTransfer(TransferOf(L"a"), 0, 1001);
    Settle();
    EXPECT_THAT(Events().Take(), ElementsAre("Stop a", "Err a", "DiskFull " + ToUtf8(HomePath(L"downloads\\"))));
    EXPECT_THAT(host::Recorded().notifications.back().param,
                HasSubstr(R"("downloadState":4,"enable":1,"errorCode":"0.1001.0","errorMsg":"P2P ERROR")"));
}

TEST_F(GameManager, ReplacesATaskThatIsAddedAgain)
{
    AddAll({L"a", L"b"});
    EXPECT_TRUE(Add({.keyId = L"a", .name = L"New"}));
    EXPECT_THAT(Events().Take(), ElementsAre("Stop a", "Delete a", "StatusChange a", "Add New", "Start a"));
    EXPECT_THAT(Listed(), ElementsAre("b", "a"));

    tagFILE_DOWN_TASK withoutKey{};
    long created = TRUE;
    EXPECT_EQ(Manager().AddTask(&withoutKey, &created), S_OK);
    EXPECT_FALSE(created);
    EXPECT_THAT(Events().Take(), SizeIs(1));
}

TEST_F(GameManager, HidesAFlaggedTaskFromAllButSearches)
{
    AddAll({L"a", L"b"});
    EXPECT_EQ(FlagDeleted(L"a"), S_OK);
    EXPECT_THAT(Events().Take(), ElementsAre("Stop a", "Delete a"));
    EXPECT_THAT(host::Recorded().notifications.back().param, HasSubstr(R"("downloadState":0)"));
    EXPECT_THAT(Listed(), ElementsAre("a", "b"));
    EXPECT_THAT(KeyIds(&IGeneralFileDownloadManager::GetNotDeletedDownloadList), ElementsAre("b"));

    const CComBSTR keyId(L"a");
    ULONG count = 0;
    auto status = GENERAL_FILE_DOWNLOAD_STATUS_PAUSED;
    CComPtr<Task> task;
    Manager().GetDownloadCount(&count);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(Manager().GetDownloadStatus(keyId.Get(), &status), S_FALSE);
    EXPECT_EQ(status, GENERAL_FILE_DOWNLOAD_STATUS_NONE);
    EXPECT_EQ(Manager().GetFileDownloadByKeyid(keyId.Get(), FALSE, task.Put()), S_FALSE);
    EXPECT_EQ(Start(L"a"), E_FAIL);
    EXPECT_EQ(Pause(L"a"), E_FAIL);
}

TEST_F(GameManager, AnswersForAnUnknownKeyIdAndFollowsAChangedOne)
{
    AddAll({L"a"});
    Find(L"a")->put_KeyId(CComBSTR(L"b").Get());
    EXPECT_EQ(State(L"b"), "DOWNLOADING");

    EXPECT_EQ(Start(L"a"), E_FAIL);
    EXPECT_EQ(Install(L"a"), E_FAIL);
    EXPECT_EQ(Pause(L"a"), S_OK);
    EXPECT_EQ(Uninstall(L"a"), S_OK);
    EXPECT_EQ(Delete(L"a"), S_FALSE);
    EXPECT_EQ(Delete(L"B"), S_FALSE);
}

TEST_F(GameManager, RefreshesARecordButNotItsExtraStrings)
{
    Add({.keyId = L"a", .arguments = L"old"});
    CGameRecord record({.keyId = L"a", .url = L"http://cdn/new", .arguments = L"new"});
    Manager().RefreshTaskInfo(&record);
    EXPECT_EQ(Get(L"a", &Task::get_Ext1), "old");
    EXPECT_THAT(ContentOf(ListPath()), HasSubstr(R"(FileUrl="http://cdn/new")"));
}

TEST_F(GameManager, FailsATaskWhoseTransferCannotBeCreated)
{
    for (const wchar_t* step :
         {L"GetP2PDownloadInternalTransportMgr", L"GetOfflineDownloadManager", L"CreateDownloadParamsMap",
          L"CreateDownloadUrlArray", L"CreateDataTransport", L"CreateOfflineTask"})
    {
        host::SetAvailable(step, false);
        Add({.keyId = L"a"});
        host::SetAvailable(step, true);
        EXPECT_EQ(State(L"a"), "FAILED 1000.5008.0 P2P ERROR") << ToUtf8(step);
        EXPECT_THAT(Running(), IsEmpty());
    }
    EXPECT_FALSE(Events().Saw("Start a"));
    EXPECT_EQ(host::LiveProxyObjects(), 0);
}

TEST_F(GameManager, FreesTheSlotOfATaskThatNoLongerRuns)
{
    SetMaximum(1);
    Add({.keyId = L"other", .type = 7});
    AddAll({L"flagged"});
    Add(MobileGame(L"put"));
    AddAll({L"last"});

    Deliver(L"other", "bytes");
    EXPECT_EQ(State(L"other"), "PAUSED");
    EXPECT_THAT(Running(), ElementsAre("flagged"));

    Find(L"flagged")->put_DeleteFlag(TRUE);
    Deliver(L"flagged", "bytes");
    Advance(1000);
    EXPECT_THAT(Running(), ElementsAre("put"));

    Find(L"put")->put_DownloadStatus(GENERAL_FILE_DOWNLOAD_STATUS_INSTALL_COMPLETE);
    Advance(1000);
    EXPECT_THAT(Running(), ElementsAre("last"));
}

TEST_F(GameManager, StartsAMobileGameThatARefreshHasMadeAPcGame)
{
    Add(MobileGame(L"a"));
    Find(L"a")->put_StageId(2025);
    Pause(L"a");
    CGameRecord record({.keyId = L"a"});
    Manager().RefreshTaskInfo(&record);

    const int installerTransfer = TransferOf(L"a");
    Start(L"a");
    EXPECT_GT(TransferOf(L"a"), installerTransfer);
}

TEST_F(GameManager, DropsTheOutcomeOfADeletedOrReplacedTransfer)
{
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { Delete(L"a"); }, ""},
        {[&] { FlagDeleted(L"a"); }, "PAUSED"},
        {[&] { Pause(L"a"), Start(L"a"); }, "DOWNLOADING"},
        {[&] { Add({.keyId = L"a"}); }, "DOWNLOADING"},
    };
    for (const auto& [interrupt, state] : cases)
    {
        AddAll({L"a"});
        const auto end = [transfer = TransferOf(L"a")] {
            host::FinishTransfer(transfer);
            host::FailTransfer(transfer, 1, 2);
        };
        Overtake(end, interrupt);
        EXPECT_EQ(State(L"a"), state);
        EXPECT_FALSE(Events().Saw("Complete a") || Events().Saw("Err a"));
    }
}

TEST_F(GameManager, TakesALateReportAfterAPauseButNotAfterADeletion)
{
    AddAll({L"a", L"b"});
    Overtake([] { host::ReportProgress(TransferOf(L"a"), {.downloaded = 5, .total = 9}); }, [&] { Pause(L"a"); });
    EXPECT_EQ(Get(L"a", &Task::get_DownloadedSize), 5u);

    Overtake([] { host::ReportProgress(TransferOf(L"b"), {.downloaded = 5, .total = 9}); }, [&] { Delete(L"b"); });
    EXPECT_THAT(Events().Take(), ElementsAre("Stop a", "Speed a 0", "Stop b", "Delete b"));
}

// A sink reacts in each way to the first event of some cause, then to the second, until there is none left.
class GameSinks : public GameManager
{
protected:
    void ReactToEachEventOf(const std::function<void()>& cause)
    {
        const std::pair<const char*, std::function<void()>> reactions[] = {
            {"delete", [&] { Delete(L"a", true); }},      {"flag", [&] { FlagDeleted(L"a"); }},
            {"add again", [&] { Add({.keyId = L"a"}); }}, {"restart", [&] { Pause(L"a"), Start(L"a"); }},
            {"stop all", [&] { Manager().StopAll(); }},   {"start all", [&] { Manager().StartAll(); }},
        };

        host::SetRecording(false);
        SetMaximum(1);
        for (const auto& reaction : reactions)
        {
            for (int turn = 0, seen = 1; turn < seen; ++turn)
            {
                SCOPED_TRACE(testing::Message() << reaction.first << " in event " << turn);
                AddAll({L"a", L"b"});
                seen = 0;
                Events().DuringEach([&](const std::string&) {
                    if (seen++ == turn)
                        reaction.second();
                });
                cause();
                Settle();
                Events().DuringEach({});
                ExpectOrder();
                Delete(L"b");
                Delete(L"a");
            }
        }
    }

private:
    // No key id is listed twice, and holding a slot, downloading and having a transfer all go together.
    void ExpectOrder()
    {
        EXPECT_THAT(Listed(), testing::AnyOf(ElementsAre("b"), testing::UnorderedElementsAre("a", "b")));
        Texts transferring;
        for (const host::Transfer& transfer : host::LiveTransfers())
            transferring.push_back(transfer.PlayKey());
        EXPECT_EQ(Running(), transferring);
        for (const wchar_t* keyId : {L"a", L"b"})
            EXPECT_EQ(State(keyId) == "DOWNLOADING", TransferOf(keyId) != 0) << ToUtf8(keyId);
    }
};

TEST_F(GameSinks, MayDoAnythingWhileATaskCompletes)
{
    ReactToEachEventOf([] { host::FinishTransfer(TransferOf(L"a")); });
}

TEST_F(GameSinks, MayDoAnythingWhileATaskFails)
{
    ReactToEachEventOf([] { host::FailTransfer(TransferOf(L"a"), 0, 1001); });
}

TEST_F(GameSinks, MayDoAnythingWhileATaskIsReplaced)
{
    ReactToEachEventOf([&] { Add({.keyId = L"a"}); });
}

TEST_F(GameSinks, MayDoAnythingWhileAllAreStopped)
{
    ReactToEachEventOf([&] { Manager().StopAll(); });
}

TEST_F(GameSinks, MayDoAnythingWhileTheNetworkGoesAndReturns)
{
    ReactToEachEventOf([] { host::FireNetworkChanged(false), host::FireNetworkChanged(true); });
}
}  // namespace
