#pragma once

#include "Faults/FaultTest.h"

#include <deque>
#include <functional>
#include <map>
#include <set>

// Takes random steps over both managers, as the host, its servers, the proxy and the emulator's programs. Every reply
// is held until a step lets it go, and a sink may take further steps from inside any event or launch.
class CDisorderTest : public CFaultTest
{
protected:
    CDisorderTest();

    // A life lasts from loading the DLL to freeing it.
    void BeginLife();
    void EndLife();

    void TakeStep();
    void ExpectOrder();

    // Lets everything that the DLL waits for happen, and expects that no task stays in its slot.
    void ExpectProgress();

private:
    struct Step
    {
        size_t weight;
        const char* name;
        std::function<void()> take;
    };

    // A program that the DLL believes it has started, with the messages that it has yet to send.
    struct Helper
    {
        HWND taskWindow;
        std::deque<uint32_t> messages;
    };

    // DisorderSteps.cpp
    std::vector<Step> VideoSteps();
    std::vector<Step> GameSteps();
    std::vector<Step> HostSteps();
    std::vector<Step> AnswerSteps();
    VideoToAdd AnyVideo();
    Game AnyGame();
    CComBSTR AnyKeyId() { return CComBSTR(AnyGame().keyId); }
    bool Toss();
    void ScriptAnyVinfo();
    void ScriptAnyErrorText();
    void ReportOnAnyTransfer();
    void ReleaseAnyReply();
    void ReleaseReplyAt(size_t index);
    void ReleaseAllReplies();
    void HearAnyHelper();
    void MendHost();

    // DisorderTest.cpp
    std::string OnEvent(const std::string& description, bool isDeletion, IDispatch* subject);
    bool OnLaunch(const CStringW& file, const CStringW& parameters);
    void Speak(HWND taskWindow, uint32_t message);
    void InstallComponents();
    void MaybeCallBack();
    void Note(const std::string& line);
    void ExpectPostingOrder(const std::string& description);
    void ExpectVideoOrder(std::multiset<std::string>& transfers);
    void ExpectGameOrder(std::multiset<std::string>& transfers);
    void RememberDeletedTasks();
    void AnswerEverything();

    std::vector<Step> m_vecSteps;
    std::vector<size_t> m_vecLots;  // Each step's index, as often as it weighs.
    size_t m_nDepth = 0;
    bool m_bCalm = false;
    int m_nFirstTransfer = 0;  // The oldest seen in this life; the listeners of earlier lives have gone with their DLL.
    std::vector<Helper> m_vecHelpers;
    std::vector<CComPtr<IDispatch>> m_vecBeingDeleted;
    std::deque<CComPtr<IDispatch>> m_deleted;
    // A game's progress, by its speed, and the place of its callback among all that the one reply thread ran.
    std::map<uint32_t, size_t> m_mapProgressPlaces;
    size_t m_nRepliesReleased = 0;
    size_t m_nLastPlaceSeen = 0;
    uint32_t m_nLastProgress = 0;
    std::optional<CEventRecorder> m_videoEvents;
    std::optional<CEventRecorder> m_gameEvents;
};

inline constexpr std::string_view kInstallerBytes = "An installer.";
