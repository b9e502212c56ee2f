#pragma once

#include "Include/WebInterface/LaunchCommandInfo.h"
#include "Include/WebInterface/LaunchKeyRules.h"

#include <type_traits>
#include <variant>

// The keys of the launch commands. Each table is read from top to bottom, which matters where two keys share a member.
namespace launch
{

using Info = CLaunchCommandInfo;

// One row: a key, the member that it fills and the rule by which it does.
class CKey
{
public:
    template <class T>
    constexpr CKey(std::wstring_view name, std::type_identity_t<T> Info::*member, void (*rule)(T&, const Value&))
        : m_name(name), m_target(Target<T>{member, rule})
    {
    }

    void Read(const CStringW& command, Info& info) const
    {
        std::visit([&](const auto& target) { target.rule(info.*target.member, FindValue(command, m_name)); }, m_target);
    }

private:
    template <class T>
    struct Target
    {
        T Info::*member;
        void (*rule)(T&, const Value&);
    };

    std::wstring_view m_name;
    std::variant<Target<CStringW>, Target<int>, Target<ULONG>, Target<ULONGLONG>> m_target;
};

// What a full command asks to play.
inline constexpr CKey kIdentityKeys[] = {
    {L"zvuin=", &Info::accountNumber, AccountNumber},
    {L"/pid=", &Info::pid, Text},
    {L"&pid=", &Info::pid, TextFallback},
    {L"sid=", &Info::sid, Text},
    {L"chid=", &Info::chid, Text},
    {L"projectid=", &Info::sid, TextFallback},
    {L"videoid=", &Info::vid, Text},
    {L"&vid=", &Info::vid, TextFallback},
    {L"vbarid=", &Info::cid, Text},
    {L"cid=", &Info::cid, TextFallback},
    {L"topid=", &Info::topId, Text},
    {L"trace_id=", &Info::traceId, Text},
    {L"scene_id=", &Info::sceneId, Text},
    {L"ieparam=", &Info::ieParam, Text},
    {L"tvid=", &Info::tvid, Text},
    {L"mainTitle=", &Info::mainTitle, Text},
    {L"openSource=", &Info::openSource, Text},
    {L"logoutTitle=", &Info::logoutTitle, Text},
    {L"pathencoded=", &Info::pathEncoded, FlagAlways},
};

// The local copy of a "playlocal" command, and of any other full command.
inline constexpr CKey kLocalFileKeys[] = {
    {L"file=", &Info::localFile, Text},
};
inline constexpr CKey kLocalCopyKeys[] = {
    {L"localvideo=", &Info::localFile, Text},
    {L"localfile=", &Info::localFile, TextFallback},
    {L"is_encode_video=", &Info::isEncodeVideo, Text},
    {L"locallnk=", &Info::localLink, DecodedUtf8},
};

// The rest of a full command.
inline constexpr CKey kOptionKeys[] = {
    {L"active=", &Info::active, Unsigned},
    {L"/login=", &Info::login, UnsignedNonEmpty},
    {L"&login=", &Info::login, UnsignedNonEmpty},
    {L"hidephone=", &Info::hidePhone, UnsignedAlways},
    {L"disableQuickLogin=", &Info::disableQuickLogin, UnsignedAlways},
    {L"withpayurl=", &Info::withPayUrl, Decoded},
    {L"withpalvopayurl=", &Info::withPalvoPayUrl, Decoded},
    {L"redirect=", &Info::redirect, Decoded},
    {L"fromwhere=", &Info::fromWhere, Decoded},
    {L"changeaccount=", &Info::changeAccount, Unsigned},
    {L"silentlogout=", &Info::silentLogout, Unsigned},
    {L"ShowVipPromotionDlg=", &Info::showVipPromotionDialog, Unsigned},
    {L"ShowGetVipTips=", &Info::showGetVipTips, Unsigned},
    {L"ForceRefresh=", &Info::forceRefresh, Unsigned},
    {L"PlayFromMultiScene=", &Info::playFromMultiScene, Unsigned},
    {L"logout=", &Info::logout, Unsigned},
    {L"cachesso=", &Info::cacheSso, Flag},
    {L"trailer=", &Info::trailer, Flag},
    {L"stoplast=", &Info::stopLast, Flag},
    {L"switchportal=", &Info::switchPortal, Flag},
    {L"activeHome=", &Info::activeHome, Flag},
    {L"UseSimple=", &Info::useSimple, Flag},
    {L"bAutoNext=", &Info::autoNext, Flag},
    {L"page=", &Info::isLoopPage, FlagLoop},
    {L"cidloop=", &Info::cidLoop, Flag},
    {L"&loop=", &Info::loop, Flag},
    {L"minversion=", &Info::minVersion, Text},
    {L"startUpTimeStamp=", &Info::startUpTimeStamp, Unsigned64},
    {L"mainProcessRunning=", &Info::mainProcessRunning, Flag},
    {L"checkServerHistory=", &Info::checkServerHistory, Flag},
    {L"launchFromWeb=", &Info::launchFromWeb, Flag},
};

inline constexpr CKey kToastKeys[] = {
    {L"msg=", &Info::toastMessage, Text},
    {L"parent=", &Info::toastParent, Text},
    {L"duration=", &Info::toastDuration, Strict},
    {L"position_type=", &Info::toastPositionType, Strict},
    {L"interactdelay=", &Info::toastInteractDelay, Strict},
};

inline constexpr CKey kDunmereKeys[] = {
    {L"active=", &Info::dunmereActive, Unsigned},
    {L"dir_list=", &Info::folderList, Text},
    {L"open_folder_source=", &Info::openFolderSource, Text},
};

// Read from every command but a link, whatever its form.
inline constexpr CKey kTailKeys[] = {
    {L"atag=", &Info::atag, Text},
    {L"tips=", &Info::tips, UnsignedNonEmpty},
    {L"showsetting=", &Info::showSetting, UnsignedNonEmptyAsInt},
    {L"openlocal=", &Info::openLocal, Text},
    {L"url=", &Info::url, Text},
    {L"command=", &Info::command, Unsigned},
    {L"start=", &Info::startPosition, Signed},
    {L"startpos=", &Info::startPosition, SignedFallback},
    {L"audio=", &Info::audio, Signed},
    {L"vformat=", &Info::videoFormat, Signed},
    {L"prevformat=", &Info::previousVideoFormat, Signed},
    {L"pay=", &Info::pay, SignedNonEmpty},
    {L"SkipAD=", &Info::skipAd, SignedNonEmpty},
    {L"minipayurl=", &Info::miniPayUrl, TextAlways},
    {L"diamonPurchase=", &Info::diamondPurchase, TextAlways},
    {L"question_feedbackurl=", &Info::questionFeedbackUrl, TextAlways},
    {L"history_feedbackurl=", &Info::historyFeedbackUrl, TextAlways},
    {L"feedback_tab_index=", &Info::feedbackTabIndex, SignedNonEmpty},
    {L"defn=", &Info::definition, TextAlways},
    {L"reportLogID=", &Info::reportLogId, TextAlways},
    {L"openMovieTheaterPlayer=", &Info::openMovieTheaterPlayer, FlagAlways},
    {L"openMovieTheaterPlayer=", &Info::movieTheaterPlayerRequested, Latch},
    {L"MovieTheaterRefresh=", &Info::movieTheaterRefresh, FlagAlways},
    {L"movieTheaterOnNext=", &Info::movieTheaterOnNext, FlagAlways},
    {L"ignoreHistoryVid=", &Info::ignoreHistoryVid, FlagAlways},
    {L"treatVidAsHistoryvid=", &Info::treatVidAsHistoryVid, FlagAlways},
    {L"repairAndFeedbackDlgTabIndex=", &Info::repairAndFeedbackTabIndex, Signed},
    {L"pidfrom=", &Info::pidFrom, Text},
    {L"stag=", &Info::statisticsTag, Text},
    {L"forceUpdatePlayerTitle=", &Info::forceUpdatePlayerTitle, Flag},
    {L"autoRun=", &Info::autoRun, Flag},
    {L"startpos=", &Info::hasStartPos, Presence},
    {L"miniModeRect=", &Info::miniModeRect, Text},
    {L"switchRole=", &Info::hasSwitchRole, Presence},
    {L"handoffTitle=", &Info::handoffTitle, DecodedUtf8},
    {L"playstatisic=", &Info::pageType, PageType},
    {L"is_dolby=", &Info::isDolby, FlagTrue},
    {L"dolby_profile=", &Info::dolbyProfile, Text},
};

// Read once there is a log to report.
inline constexpr CKey kLogReportKeys[] = {
    {L"receiver=", &Info::receiver, TextAlways},
};

}  // namespace launch
