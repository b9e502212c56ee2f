/*
 * Calls web interface methods by name against a scripted host, then compares the JSON or text
 * answer with what the host recorded. The Player fixture starts with one complete item playing,
 * and its tests change single facts or make libraries unavailable to reach the other branches. The
 * caption tests need no playing item and check what gets pushed to the host.
 */
#include "WebInterface/BridgeTest.h"

#include "host/Brenmar/Control.h"

#include <map>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace
{

using Facts = std::map<std::wstring_view, const wchar_t*>;

class Player : public CBridgeTest
{
protected:
    Player()
    {
        Play({{L"kind", L"1"},
              {L"cid", L"c"},
              {L"vid", L"v"},
              {L"pid", L"p"},
              {L"sid", L"s"},
              {L"title", L"山海"},
              {L"length", L"1999"},
              {L"definition", L"hd"},
              {L"idA", L"a"},
              {L"idB", L"b"}});
    }
    // Runs after each Player test, so every path tried there, failing ones included, must have
    // released its player references.
    ~Player() override { EXPECT_EQ(host::HeldPlayerReferences(), 0); }

    // Overwrites just the keys given; the others keep their earlier values, so later steps in a
    // test build on previous ones.
    static void Play(const Facts& facts)
    {
        for (const auto& [key, value] : facts)
            host::Set(host::Playing(key), value);
    }

    static bool TellsPid(const Facts& detail)
    {
        // Keys missing from detail are blanked so that nothing leaks in from an earlier call. The
        // result means something only for playback of kind 1, since kind 2 reports its pid
        // regardless.
        for (const wchar_t* key : {L"id", L"kind", L"idA", L"idB"})
            host::Set(host::Detail(key), detail.contains(key) ? detail.at(key) : L"");
        return Call(L"getPlayingVideoInfo").find(R"("pid":"p")") != std::string::npos;
    }
};

TEST_F(Player, HandsOutItsTextsAndFreesEachOnce)
{
    EXPECT_EQ(Call(L"getCurrentCid"), "c");
    EXPECT_EQ(Call(L"getCurrentVid"), "v");
    EXPECT_EQ(Call(L"getCurrentTitle"), "山海");
    EXPECT_THAT(host::Calls("FreeU8String"), ElementsAre("FreeU8String(山海)"));

    Play({{L"title", L""}});
    EXPECT_EQ(Call(L"getCurrentTitle"), "");
    // An empty title hands out no text, so there is nothing to free.
    EXPECT_THAT(host::Calls("FreeU8String"), IsEmpty());
}

TEST_F(Player, DescribesEachKindOfPlayback)
{
    // The length is cut to whole thousands, not rounded: 1999 gives 1.
    EXPECT_EQ(Call(L"getPlayingVideoInfo"), R"({"cid":"c","code":0,"def":"hd","long":1,"vid":"v"})");
    // A vid equal to the cid is reported as empty.
    Play({{L"vid", L"c"}, {L"definition", L""}});
    EXPECT_EQ(Call(L"getPlayingVideoInfo"), R"({"cid":"c","code":0,"def":"","long":1,"vid":""})");
    Play({{L"kind", L"2"}});
    EXPECT_EQ(Call(L"getPlayingVideoInfo"), R"({"code":0,"pid":"p","sid":"s"})");
    Play({{L"kind", L"3"}});
    EXPECT_EQ(Call(L"getPlayingVideoInfo"), kPlainAnswer);
}

TEST_F(Player, TellsNothingWithoutTheSdkOrThePlayerHost)
{
    // Each pass takes away exactly one of the two requirements, so either one missing is enough to
    // silence all four methods.
    for (const bool usesSdk : {false, true})
    {
        host::SetNumber(host::kPlayerUsesSdk, usesSdk ? 1 : 0);
        host::SetAvailable(L"Dravon.dll", !usesSdk);
        EXPECT_EQ(Call(L"getPlayingVideoInfo"), kPlainAnswer);
        for (const wchar_t* method : {L"getCurrentCid", L"getCurrentVid", L"getCurrentTitle"})
            EXPECT_EQ(Call(method), "");
    }
}

TEST_F(Player, TellsThePidOnlyWhenItsDetailItemIsPlaying)
{
    // Kind 1 compares idA and kind 3 compares idB, with case respected; the other ID is ignored,
    // and kind 2 does not match even with an equal idA.
    EXPECT_TRUE(TellsPid({{L"id", L"p"}, {L"kind", L"1"}, {L"idA", L"a"}, {L"idB", L"other"}}));
    EXPECT_TRUE(TellsPid({{L"id", L"p"}, {L"kind", L"3"}, {L"idB", L"b"}}));
    EXPECT_FALSE(TellsPid({{L"id", L"p"}, {L"kind", L"1"}, {L"idA", L"A"}, {L"idB", L"b"}}));
    EXPECT_FALSE(TellsPid({{L"id", L"p"}, {L"kind", L"2"}, {L"idA", L"a"}}));
    EXPECT_FALSE(TellsPid({{L"id", L"other"}, {L"kind", L"1"}, {L"idA", L"a"}}));

    // Two empty IDs are equal but must not count as a match.
    Play({{L"idA", L""}, {L"idB", L""}});
    EXPECT_FALSE(TellsPid({{L"id", L"p"}, {L"kind", L"1"}}));
}

TEST_F(Player, KeepsTheFirstMediaControlThatCanBeMade)
{
    const Facts playing = {{L"id", L"p"}, {L"kind", L"1"}, {L"idA", L"a"}};
    host::SetAvailable(L"Kellart.dll", false);
    EXPECT_FALSE(TellsPid(playing));

    // Without a window Kellart.dll is no longer needed. Availability is not restored between
    // steps, so the pid disappears only once both Fenrow.dll and Solvane.dll are gone.
    host::SetNumber(host::kPlayerHasWindow, 0);
    EXPECT_TRUE(TellsPid(playing));
    host::SetAvailable(L"Fenrow.dll", false);
    EXPECT_TRUE(TellsPid(playing));

    host::SetAvailable(L"Solvane.dll", false);
    EXPECT_FALSE(TellsPid(playing));
}

TEST_F(Player, TracesItsLaunchCommandThroughTheViewInUse)
{
    EXPECT_EQ(Call(L"getTraceInfo"), kPlainAnswer);
    EXPECT_THAT(host::LoggedLines("[callers]"), IsEmpty());

    // The command has no scene_id, which is answered as an empty string instead of being left out.
    const std::string trace = R"({"code":0,"scene_id":"","trace_id":"t"})";
    host::Set(host::kLaunchCommand, L"pemlox://sso/vid=v&trace_id=t");
    EXPECT_EQ(Call(L"getTraceInfo"), trace);
    EXPECT_THAT(host::LoggedLines(), ElementsAre(HasSubstr("[callers][webinterface::getTraceInfo]params=" + trace)));

    host::SetAvailable(L"Kellart.dll", false);
    EXPECT_EQ(Call(L"getTraceInfo"), kPlainAnswer);
    host::SetNumber(host::kPlayerHasWindow, 0);
    EXPECT_EQ(Call(L"getTraceInfo"), trace);
}

TEST_F(Player, IsAskedToReplayThroughAHostEvent)
{
    EXPECT_EQ(Call(L"MainPlayerReplay", "anything"), "");
    // The argument is dropped: the notification carries an empty text.
    EXPECT_THAT(host::Recorded().notifications, ElementsAre(host::Notification{"MainPlayerReplay", ""}));

    host::SetAvailable(L"Tarvic.dll", false);
    EXPECT_EQ(Call(L"MainPlayerReplay"), "");
}

using Captions = CBridgeTest;

TEST_F(Captions, ArePushedTogetherAndInOrder)
{
    // Captions come out sorted by key within each object, so a precedes b. The number under
    // "skipped" and the empty array add nothing, giving a count of 3. The start time exceeds 32
    // bits, and absent fields become 0 or empty text.
    const char* const captions = R"([{"b":{"id":5},"skipped":1,"a":{"id":1,"start_time":5000000000,"end_time":-3,
                                      "target_text":"山海","origin_text":"o"}}, [], {"c":{}}])";
    EXPECT_EQ(Call(L"LiveCaptionPush", captions), kPlainAnswer);
    EXPECT_THAT(host::Calls(), ElementsAre("PushCaptions(3)", "Caption(a, 1, 5000000000, -3, 山海, o)",
                                           "Caption(b, 5, 0, 0, , )", "Caption(c, 0, 0, 0, , )"));

    // An empty array still reaches the host, as a push of zero captions.
    EXPECT_EQ(Call(L"LiveCaptionPush", "[]"), kPlainAnswer);
    EXPECT_THAT(host::Calls(), ElementsAre("PushCaptions(0)"));

    host::SetAvailable(L"Solvane.dll", false);
    EXPECT_EQ(Call(L"LiveCaptionPush", captions), kPlainAnswer);
    EXPECT_THAT(host::Calls(), IsEmpty());
}

TEST_F(Captions, AreRefusedWholeWithTheReason)
{
    const std::string invalid = R"({"code":-3,"msg":"invalid json format"})";
    // In the last case the first caption is valid but the second has a text id, and neither may be
    // pushed. The 100,000 open brackets check that deep nesting ends in an error answer.
    const std::pair<std::string, std::string> cases[] = {
        {"", R"({"code":-1,"msg":"empty params"})"}, {"{}", R"({"code":-4,"msg":"root is not array"})"}, {"[", invalid},
        {std::string(100'000, '['), invalid},        {R"([{"a":{"id":1}},{"b":{"id":"2"}}])", invalid},
    };
    for (const auto& [params, answer] : cases)
    {
        EXPECT_EQ(Call(L"LiveCaptionPush", params), answer) << params.substr(0, 100);
        EXPECT_THAT(host::Calls(), IsEmpty());
    }
}

}  // namespace
