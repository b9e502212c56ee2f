/*
 * Walks two download managers through randomly drawn steps and checks after each outer step that
 * their lists, running sets and live transfers still agree. The constructor turns weighted steps
 * into a table of lots; TakeStep draws from it, and the handlers for events and launches may draw
 * again, so steps nest inside the DLL's own calls. At intervals the walk falls calm and answers
 * what is pending, to see that slots come free, or it ends the life and reloads the DLL. While
 * m_bCalm is set, the handlers add no steps of their own.
 */
#include "Faults/DisorderTest.h"

#include "GeneralFile/Emulator/HelperMessage.h"
#include "Support/UnionReplies.h"

#include <algorithm>

using testing::IsEmpty;

namespace
{
using IVideo = IVideoDownloader2;
using IGame = IGeneralFileDownloader;
using Disorder = CDisorderTest;

constexpr int kStepsPerLife = 500;
constexpr int kStepsBetweenQuietPoints = 125;
// An event that arrives at this depth takes no further steps, so at most three steps nest inside
// the outer one.
constexpr size_t kDeepestCallBack = 3;
// The references held for these tasks also keep their addresses from being reused, which matters
// because Holds compares pointers.
constexpr size_t kRememberedDeletions = 4;
constexpr int kQuietSeconds = 200;

constexpr DISPID kVideoDeleteEvent = 4;
constexpr DISPID kGameDeleteEvent = 10;
// Indexed by DISPID minus one, so the order is fixed by the event ids: 4 gives "Delete", in
// agreement with kVideoDeleteEvent. The lookup has no range check, so a further event needs its
// name at the matching place.
constexpr const char* kVideoEvents[] = {"Start",       "Stop",           "Complete",     "Delete",       "Err",
                                        "AddDownload", "Speed",          "TotalSpeed",   "StatusChange", "DiskFull",
                                        "AllComplete", "AddDownloadErr", "OpenVipSpeed", "CloseVipSpeed"};

// The valid-size query is left out: it would block its thread, and the host could not settle.
constexpr const char* kHeldReplies[] = {"/vinfo", "/auth", "/union", "/download-text", "/transfer"};

// What the emulator's programs say, by the first switch here that is in their command line.
const std::pair<const wchar_t*, std::deque<uint32_t>> kHelperScripts[] = {
    {L"-dontinstallapk", {kApkDownloadStarted, kApkSize, kApkProgress, kApkProgress, kApkDownloaded}},
    {L"-displayname", {kApkInstallStarted, kApkInstalling, kApkInstalled}},
    {L"-uninstall", {kApkUninstalled}},
    {L"-launchservice", {kGameListRefreshed}},
    {L"-msgwnd", {kInstallerRunning, kComponentCount, kComponentSize, kComponentProgress, kComponentsInstalled}},
};

std::string KeyIdOf(const CComPtr<IGame>& game)
{
    return ToUtf8(Read(game, &IGame::get_KeyId));
}

bool Holds(const auto& tasks, const IDispatch* task)
{
    return std::ranges::any_of(tasks, [task](const auto& each) { return each.Get() == task; });
}

// A task may have one transfer, and this takes it out.
bool TakeTransfer(std::multiset<std::string>& transfers, const std::string& playKey)
{
    // Extracting by key takes out a single element, where erasing by key would take out all equal
    // ones. If a task has two transfers, the second stays behind for ExpectOrder to report.
    return !transfers.extract(playKey).empty();
}
}  // namespace

CDisorderTest::CDisorderTest()
{
    for (const std::vector<Step>& steps : {VideoSteps(), GameSteps(), HostSteps(), AnswerSteps()})
    {
        for (const Step& step : steps)
        {
            // The size before push_back is the index that the step is about to get. Weights of 3
            // and 1 for the first two steps give the lots 0, 0, 0, 1.
            m_vecLots.insert(m_vecLots.end(), step.weight, m_vecSteps.size());
            m_vecSteps.push_back(step);
        }
    }

    ScriptVBar("series", {"a", "b", "e"});
    ScriptVideoBatches();
    PutEmulator();
    host::SetNumber(host::kMaxVideoTasks, 2);
    host::SetNumber(kMaxGames, 1);
    // Scripts, limits and the launcher are in place before Open, since the managers that it
    // creates may use them from the start.
    m_fence.SetLauncher(std::bind_front(&CDisorderTest::OnLaunch, this));
    Open();
}

void CDisorderTest::BeginLife()
{
    m_bCalm = false;
    m_nFirstTransfer = INT_MAX;
    for (const char* pattern : kHeldReplies)
        host::HoldReplies(pattern);

    // Reopen replaces the managers, so each life has to subscribe anew. An event whose first
    // argument is not a video is described with an empty label.
    m_videoEvents.emplace(
        m_spVideos.Get(), DIID__IDownloadManagerEvents2, [this](DISPID id, const CEventArguments& arguments) {
            IDispatch* subject = arguments.Get<IDispatch*>(0);
            const Video video = CComPtr(subject).As<IVideo>();
            const std::string name = std::span(kVideoEvents)[id - 1];
            return OnEvent("video " + name + ' ' + (video ? LabelOf(*video) : ""), id == kVideoDeleteEvent, subject);
        });
    m_gameEvents.emplace(m_spGames.Get(), DIID__IGeneralFileDownloadManagerEvents,
                         [this](DISPID id, const CEventArguments& arguments) {
                             return OnEvent("game " + DescribeGameEvent(id, arguments), id == kGameDeleteEvent,
                                            arguments.Get<IDispatch*>(0));
                         });
}

// The DLL may be freed with its tasks in any state, but not while a request or a thread of its own is outstanding.
void CDisorderTest::EndLife()
{
    Note("the DLL is about to be freed");
    // Set before anything is released, because the replies let go below fire events, and their
    // handlers would otherwise start new steps while the DLL is being drained.
    m_bCalm = true;
    MendHost();
    ReleaseAllReplies();
    PumpUntil([] { return !host::AdviseBalance().contains("DeletedDownloaderQuque::CDownloadMgrEvent2"); });
    Settle();
    // Besides checking, this moves the tasks in m_vecBeingDeleted on to m_deleted, so that
    // clearing m_deleted below drops those references too.
    ExpectOrder();

    // The subscriptions and the task references must go before Reopen, which unloads the DLL:
    // Close expects no advise to be left, and releasing a task afterwards would call into code
    // that is gone.
    m_videoEvents.reset();
    m_gameEvents.reset();
    m_deleted.clear();
    m_vecHelpers.clear();
    Reopen();
}

void CDisorderTest::TakeStep()
{
    const Step& step = m_vecSteps[m_trial.Pick(m_vecLots)];
    Note(step.name);
    step.take();
}

void CDisorderTest::Note(const std::string& line)
{
    m_trial.Note(std::string(4 * m_nDepth, ' ') + line);
}

void CDisorderTest::MaybeCallBack()
{
    if (m_bCalm || m_nDepth == kDeepestCallBack)
        return;
    // The depth is raised around the whole loop, so the steps taken here are siblings at one
    // level. Their own events come back to this method one level deeper.
    ++m_nDepth;
    while (m_trial.OneIn(5))
        TakeStep();
    --m_nDepth;
}

std::string CDisorderTest::OnEvent(const std::string& description, bool isDeletion, IDispatch* subject)
{
    // Calm phases run through many rounds, so events with "Speed" in their description are kept
    // out of the notes there. They are still checked below.
    if (!m_bCalm || description.find("Speed") == std::string::npos)
        Note("  -> " + description);
    EXPECT_FALSE(Holds(m_deleted, subject)) << "A deleted task fires " << description;
    // This must come before MaybeCallBack. A nested step may bring in a later progress event,
    // which would raise m_nLastPlaceSeen past the place of this one and make it look out of order.
    ExpectPostingOrder(description);

    // Only some are held, since a task that the test holds cannot show that the DLL lets go of it too early.
    if (isDeletion && m_trial.OneIn(2))
        m_vecBeingDeleted.emplace_back(subject);
    MaybeCallBack();
    return {};
}

bool CDisorderTest::OnLaunch(const CStringW& file, const CStringW& parameters)
{
    Note("  -> launch " + ToUtf8(file.substr(HomePath().size()) + L' ' + parameters));
    // The window is checked before the callback, since a step taken inside it may well delete the
    // task that is being launched.
    const HWND taskWindow = TaskWindowOf(parameters);
    EXPECT_TRUE(!taskWindow || IsWindow(taskWindow)) << "A deleted task starts a program.";

    // The elevation prompt keeps the messages flowing, and the user may refuse it.
    MaybeCallBack();
    // A calm phase refuses no launch, as it has to show that tasks can finish.
    if (!m_bCalm && m_trial.OneIn(8))
        return false;

    // The first match wins, so the general -msgwnd entry has to stay last. A task window is found
    // only behind "-msgwnd ", so whenever taskWindow is set at least that entry matches and script
    // does not point past the end.
    const auto* script = std::ranges::find_if(
        kHelperScripts, [&](const auto& each) { return parameters.find(each.first) != CStringW::npos; });
    if (taskWindow)
        m_vecHelpers.push_back({taskWindow, script->second});
    return true;
}

void CDisorderTest::Speak(HWND taskWindow, uint32_t message)
{
    Note(ToUtf8(FormatText(L"  <- %u to %ld", message, HandleToLong(taskWindow))));
    // The installation is put in place first, because the message is sent synchronously and the
    // DLL handles it before SendAsHelper returns.
    if (message == kComponentsInstalled)
        InstallComponents();
    HelperCopyData payload{.id = message, .first = 2, .second = 2};
    SendAsHelper(taskWindow, &payload, sizeof(payload));
}

// Without a game list, no game asks for a further engine.
void CDisorderTest::InstallComponents()
{
    SetEmulatorInstalled(true);
    DeleteFileW(HomePath(L"emulator\\ErxGame.xml").c_str());
}

void CDisorderTest::ExpectOrder()
{
    // The two checks below take out the transfers that they can account for, so what remains has
    // no rightful owner. A multiset keeps a second transfer with the same key visible.
    std::multiset<std::string> transfers;
    for (const host::Transfer& transfer : host::LiveTransfers())
        transfers.insert(transfer.PlayKey());
    ExpectVideoOrder(transfers);
    ExpectGameOrder(transfers);
    EXPECT_THAT(transfers, IsEmpty()) << "These belong to a deleted task, or to one that has another.";
    RememberDeletedTasks();
}

// A game's speed event shows which of its progress reports has just run on the main thread. The functions that go
// there must run in the order in which they were posted.
void CDisorderTest::ExpectPostingOrder(const std::string& description)
{
    constexpr std::string_view kSpeedEvent = "game Speed ";
    if (!description.starts_with(kSpeedEvent))
        return;
    // The description ends in the speed, and dividing it by 1024 gives back the progress that
    // serves as the key: a last word of 7168 looks up 7.
    const auto progress = static_cast<uint32_t>(std::stoul(description.substr(description.rfind(' ') + 1)) / 1024);
    const auto place = m_mapProgressPlaces.find(progress);
    if (place == m_mapProgressPlaces.end())
        return;
    EXPECT_GT(place->second, m_nLastPlaceSeen) << "A game's progress " << progress << " runs after a later post.";
    m_nLastPlaceSeen = place->second;
    // Each place is used once. A repeated speed event would otherwise be compared with its own
    // place and fail, since the order must be strictly rising.
    m_mapProgressPlaces.erase(place);
}

void CDisorderTest::ExpectVideoOrder(std::multiset<std::string>& transfers)
{
    const std::vector<Video> listed = ListedVideos();
    const std::vector<Video> running = RunningVideos();
    EXPECT_LE(std::ssize(running), host::GetNumber(host::kMaxVideoTasks));
    for (const Video& video : running)
        EXPECT_TRUE(Holds(listed, video.Get())) << LabelOf(*video) << " runs without being listed.";

    std::set<std::string> playKeys;
    for (const Video& video : listed)
    {
        const std::string playKey = ToUtf8(Read(video, &IVideo::get_Vid) + L'.' + Read(video, &IVideo::get_FormatName));
        const bool downloading = Read(video, &IVideo::get_DownloadStatus) == DOWNLOAD_STATUS_DOWNLOADING;
        EXPECT_TRUE(playKeys.insert(playKey).second) << playKey << " is listed twice.";
        EXPECT_TRUE(!downloading || Holds(running, video.Get())) << playKey << " is downloading without a slot.";
        // TakeTransfer has to stay the left operand so that it runs for every listed video. Behind
        // "downloading ||" it would be skipped for a running one, whose transfer ExpectOrder would
        // then report as left over.
        EXPECT_TRUE(!TakeTransfer(transfers, playKey) || downloading) << playKey << " has stopped, its transfer not.";
    }
}

// A mobile game's transfer runs on through a pause, so a paused game may have one.
void CDisorderTest::ExpectGameOrder(std::multiset<std::string>& transfers)
{
    const std::vector<GameTask> listed = ListedGames();
    const std::vector<GameTask> running = RunningGames();
    // One game more than the limit is accepted, so with the limit of 1 set in the constructor two
    // may run.
    EXPECT_LE(std::ssize(running), host::GetNumber(kMaxGames) + 1);
    for (const GameTask& game : running)
    {
        EXPECT_TRUE(Holds(listed, game.Get()) && !Read(game, &IGame::get_DeleteFlag))
            << KeyIdOf(game) << " runs though it is deleted.";
    }

    std::set<std::string> keyIds;
    for (const GameTask& game : listed)
    {
        EXPECT_TRUE(keyIds.insert(KeyIdOf(game)).second) << KeyIdOf(game) << " is listed twice.";
        const bool downloading = Read(game, &IGame::get_DownloadStatus) == GENERAL_FILE_DOWNLOAD_STATUS_DOWNLOADING;
        EXPECT_TRUE(!downloading || Holds(running, game.Get())) << KeyIdOf(game) << " is downloading without a slot.";
        // The transfer of a game flagged as deleted is deliberately not taken out, so it remains
        // in the set and fails the check in ExpectOrder.
        if (!Read(game, &IGame::get_DeleteFlag))
            TakeTransfer(transfers, KeyIdOf(game));
    }
}

// A game that is only flagged is still listed, and may go on firing.
void CDisorderTest::RememberDeletedTasks()
{
    // OnEvent looks only in m_deleted, so whatever a task fires between its deletion event and
    // this point is tolerated. A game that is still listed here is dropped, not kept for a later
    // look.
    for (const CComPtr<IDispatch>& task : std::exchange(m_vecBeingDeleted, {}))
    {
        if (!Holds(ListedGames(), task.Get()))
            m_deleted.push_back(task);
    }
    while (m_deleted.size() > kRememberedDeletions)
        m_deleted.pop_front();
}

void CDisorderTest::ExpectProgress()
{
    Note("a quiet point");
    m_bCalm = true;
    MendHost();
    if (!host::IsOn(host::kOnline))
        host::FireNetworkChanged(true);

    // Once a helper has spoken, only its next message moves a mobile game on. No time-out stands in for that.
    const auto findSlotHolders = [this] {
        std::vector<std::string> holders;
        for (const Video& video : RunningVideos())
            holders.push_back(LabelOf(*video));
        for (const GameTask& game : RunningGames())
        {
            if (Read(game, &IGame::get_StageId) == kNoStage)
                holders.push_back(KeyIdOf(game));
        }
        return holders;
    };
    // Each round answers what is pending, moves the clock on and checks the order again, since
    // finishing one task can let a waiting one into its slot. The loop ends early once no slot is
    // held or a check has failed.
    for (int second = 0; second < kQuietSeconds && !HasFailure() && !findSlotHolders().empty(); ++second)
    {
        AnswerEverything();
        Advance(kTickMs);
        ExpectOrder();
    }
    EXPECT_THAT(findSlotHolders(), IsEmpty()) << "These hold a slot and wait for nothing.";
    m_bCalm = false;
}

void CDisorderTest::AnswerEverything()
{
    Settle();
    for (const host::Transfer& transfer : host::LiveTransfers())
        Deliver(transfer, kInstallerBytes);
    // Speaking may make the DLL launch another program, and OnLaunch then appends to m_vecHelpers.
    // Taking the vector out first keeps the iteration valid and leaves the newcomers for the next
    // round.
    for (const Helper& helper : std::exchange(m_vecHelpers, {}))
    {
        for (const uint32_t message : helper.messages)
            Speak(helper.taskWindow, message);
    }
    ReleaseAllReplies();
}

TEST_F(Disorder, NeverBreaksTheRunningSetsNorLeavesAnythingBehind)
{
    BeginLife();
    while (m_trial.Next(1'500, 100'000))
    {
        TakeStep();
        Settle();
        ExpectOrder();

        // The end of a life takes precedence: steps 125, 250 and 375 are quiet points, while step
        // 500, also a multiple of 125, reloads the DLL instead.
        if (m_trial.Steps() % kStepsPerLife == 0)
        {
            EndLife();
            BeginLife();
        }
        else if (m_trial.Steps() % kStepsBetweenQuietPoints == 0)
            ExpectProgress();
    }
    // EndLife leaves the DLL loaded again without subscriptions, and the base destructor then
    // closes it.
    EndLife();
}
