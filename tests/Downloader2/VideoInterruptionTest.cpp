#include "VideoScripts.h"

#include "Support/UnionReplies.h"

namespace
{
using namespace testing;

// What may happen to the task "a" while it waits for an answer, or from inside one of its events.
enum class Interruption
{
    Stop,
    StopAll,
    GoOffline,
    LoseSlot,
    Delete,
    Restart,
    AddAgain,
};

constexpr Interruption kEndings[] = {Interruption::Stop, Interruption::StopAll, Interruption::GoOffline,
                                     Interruption::LoseSlot, Interruption::Delete};
constexpr Interruption kNewBeginnings[] = {Interruption::Restart, Interruption::AddAgain};

class CVideoInterruptionTest : public CVideoTest
{
protected:
    void Interrupt(Interruption interruption)
    {
        switch (interruption)
        {
        case Interruption::Stop:
            Stop("a");
            break;
        case Interruption::StopAll:
            Manager().StopAll();
            break;
        case Interruption::GoOffline:
            host::FireNetworkChanged(false);
            break;
        case Interruption::LoseSlot:
            SetMaximum(0);
            break;
        case Interruption::Delete:
            Delete("a");
            break;
        case Interruption::Restart:
            Stop("a");
            Start("a");
            break;
        case Interruption::AddAgain:
            Delete("a");
            Add({"a"});
            break;
        }
    }

    // Leaves an empty list and a host that is as it was.
    void Reset()
    {
        Events().DuringEach({});
        for (const std::string& label : Listed())
            Delete(label);
        host::FireNetworkChanged(true);
        SetMaximum(1);
        host::ScriptEveryVinfo(kVideoSize);
        TakeEvents();
    }
};

// The parameter is the route whose answer is held back.
class LateAnswer : public CVideoInterruptionTest, public WithParamInterface<std::string>
{
protected:
    LateAnswer() { host::SetNumber(kAuthenticate, GetParam() == "/auth"); }

    void BeginAndAwaitTheAnswer()
    {
        host::HoldReplies(GetParam());
        Begin({"a"});
        if (GetParam() == kErrorTextRoute)
        {
            host::FailTransfer(TransferOf("a"), 1, 1);
            Advance(kTickMs);
        }
        ASSERT_THAT(host::HeldReplies(), SizeIs(1));
    }
};

TEST_P(LateAnswer, DoesNotReviveAStoppedTask)
{
    for (const Interruption interruption : kEndings)
    {
        SCOPED_TRACE(static_cast<int>(interruption));
        BeginAndAwaitTheAnswer();
        Interrupt(interruption);
        const DOWNLOAD_STATUS status = Status("a");
        TakeEvents();

        host::ReleaseReplies();
        EXPECT_THAT(TakeEvents(), IsEmpty());
        EXPECT_EQ(Status("a"), status);
        EXPECT_THAT(Transfers(), IsEmpty());
        Reset();
    }
    EXPECT_EQ(host::LiveAuthenticationRequests(), 0);
}

TEST_P(LateAnswer, DoesNotDisturbTheNextStart)
{
    for (const Interruption interruption : kNewBeginnings)
    {
        SCOPED_TRACE(static_cast<int>(interruption));
        BeginAndAwaitTheAnswer();
        Interrupt(interruption);
        host::ReleaseReplies();

        EXPECT_THAT(TakeEvents(), AllOf(Contains("Start a").Times(1), Not(Contains("Err a"))));
        EXPECT_THAT(Transfers(), ElementsAre("a.hd"));
        Reset();
    }
}

INSTANTIATE_TEST_SUITE_P(, LateAnswer, Values("/auth", "/vinfo", kErrorTextRoute));

using VideoInterruption = CVideoInterruptionTest;

TEST_F(VideoInterruption, OnlyTheLastAuthenticationAnswerCounts)
{
    host::SetNumber(kAuthenticate, true);
    host::HoldReplies("/auth");
    Begin({"a"});
    Start("a");
    TakeEvents();

    host::SetNumber(host::kAuthenticationState, 1);
    ASSERT_TRUE(host::ReleaseReply("/auth"));
    EXPECT_THAT(TakeEvents(), IsEmpty());
    host::SetNumber(host::kAuthenticationState, 2);
    ASSERT_TRUE(host::ReleaseReply("/auth"));
    EXPECT_THAT(TakeEvents(), ElementsAre("Start a"));
}

TEST_F(VideoInterruption, ATaskStoppedOnItsWayBackOnlineStaysStopped)
{
    Begin({"a"});
    host::SetNumber(kAuthenticate, true);
    host::FireNetworkChanged(false);
    host::FireNetworkChanged(true);
    Stop("a");
    Settle();
    EXPECT_THAT(Transfers(), IsEmpty());
}

TEST_F(VideoInterruption, ARetiredErrorTextRequestDoesNotBlockTheNext)
{
    ScriptVinfoError("a", 1);
    host::HoldReplies(kErrorTextRoute);
    Begin({"a"});
    Start("a");
    TakeEvents();
    EXPECT_THAT(host::HeldReplies(), SizeIs(2));

    // This changes no status, so the second request still counts.
    Manager().StopAll();
    host::ReleaseReplies();
    EXPECT_THAT(TakeEvents(), ElementsAre("Err a"));
}

TEST_F(VideoInterruption, ADeletedTaskDoesNotAnnounceItsExtendedInformation)
{
    ScriptVideoBatches();
    host::HoldReplies("/union/video");
    PutList(R"(<item formatname="hd" id="old"><l id="old" n="Old"/></item>)");
    Begin({"a"});
    Delete("a");
    Delete("old");
    host::ReleaseReplies();
    EXPECT_THAT(TakeEvents(), ElementsAre("Stop a", "Delete a", "Delete old"));
    EXPECT_THAT(host::LoggedLines("ParseVidExtInfo"), IsEmpty());
}

TEST_F(VideoInterruption, ASinkThatRestartsARefusedTaskEndsTheRefusal)
{
    ScriptVinfoError("a", 1);
    Events().During("Stop a", [this] {
        host::ScriptEveryVinfo(kVideoSize);
        Start("a");
    });
    Add({"a"});
    EXPECT_THAT(TakeEvents(), ElementsAre(_, _, "Stop a", "StatusChange a", "Start a"));
}

TEST_F(VideoInterruption, AVideoAddedFromItsOwnFirstEventIsListedOnce)
{
    Events().During("StatusChange a", [this] { EXPECT_EQ(Add({"a"}), 1u); });
    EXPECT_EQ(Add({"a"}), 0u);
    EXPECT_THAT(Listed(), ElementsAre("a"));
}

TEST_F(VideoInterruption, AVideoAddedAgainDuringItsDeletionKeepsItsFiles)
{
    Begin({"a"});
    Finish("a");
    const std::vector<std::string> files = FilesBelow(HomePath());
    SetMaximum(0);

    Events().During("Delete a", [this] { Add({"a"}); });
    Delete("a", TRUE);
    Settle();
    EXPECT_THAT(Listed(), ElementsAre("a"));
    EXPECT_EQ(FilesBelow(HomePath()), files);
}

TEST_F(VideoInterruption, WalksSkipTheTasksThatASinkDeletes)
{
    SetMaximum(2);
    Begin({"a", "b", "c", "d"});
    Events().During("Stop a", [this] { Delete("b"); });
    Events().During("Stop c", [this] { Delete("d"); });
    Manager().StopAll();
    EXPECT_THAT(TakeEvents(), ElementsAre("Stop a", "Stop b", "Delete b", "Stop c", "Delete d"));
}

// Interrupts one eventful life of the task "a" from inside each of its events in turn.
class SinkCallsBack : public CVideoInterruptionTest, public WithParamInterface<Interruption>
{
protected:
    SinkCallsBack() { RecordSpeeds(); }

    void ExpectOrder()
    {
        Settle();
        const Labels running = Running();
        std::vector<std::string> playKeys;
        for (const std::string& label : Listed())
        {
            const DOWNLOAD_STATUS status = Status(label);
            const bool holdsSlot = std::ranges::count(running, label) != 0;
            EXPECT_EQ(status == DOWNLOAD_STATUS_DOWNLOADING, holdsSlot && host::IsOn(host::kOnline)) << label;
            if (status == DOWNLOAD_STATUS_DOWNLOADING)
                playKeys.push_back(PlayKeyOf(label));
        }
        EXPECT_THAT(running, IsSubsetOf(Listed()));
        EXPECT_LE(std::ssize(running), host::GetNumber(host::kMaxVideoTasks));
        EXPECT_THAT(Transfers(), UnorderedElementsAreArray(playKeys));
    }

    void Live()
    {
        const std::function<void()> steps[] = {
            [&] { Add({"a"}); },
            [&] { host::FireNetworkChanged(false); },
            [&] { host::FireNetworkChanged(true); },
            [&] { Manager().StopAll(); },
            [&] { ScriptVinfoError("a", 1), Start("a"); },
            [&] { host::ScriptEveryVinfo(kVideoSize), Start("a"); },
            [&] { Add({"b"}); },
            [&] { TransferOf("a") != 0 ? Finish("a") : void(); },
            [&] { Delete("a"); },
        };
        for (const std::function<void()>& step : steps)
        {
            step();
            ExpectOrder();
        }
    }
};

TEST_P(SinkCallsBack, AndTheManagerStaysInOrder)
{
    Reset();
    Live();
    const std::vector<std::string> events = TakeEvents();

    for (size_t chosen = 0; chosen < events.size(); ++chosen)
    {
        SCOPED_TRACE(std::to_string(chosen) + ": " + events[chosen]);
        Reset();
        size_t seen = 0;
        bool deleted = false;
        Events().DuringEach([&](const std::string& event) {
            EXPECT_FALSE(deleted && event.ends_with(" a") && event != "StatusChange a" && !Task("a")) << event;
            deleted = deleted || event == "Delete a";
            if (seen++ == chosen)
                Interrupt(GetParam());
            deleted = deleted && !Task("a");
        });
        Live();
    }

    Reset();
    CloseManager();
    EXPECT_THAT(host::AdviseBalance(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ending, SinkCallsBack, ValuesIn(kEndings));
INSTANTIATE_TEST_SUITE_P(Beginning, SinkCallsBack, ValuesIn(kNewBeginnings));
}  // namespace
