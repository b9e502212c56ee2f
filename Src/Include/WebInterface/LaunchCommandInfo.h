#pragma once

#include "com/String.h"

enum LAUNCH_PLAY_TYPE
{
    LAUNCH_PLAY_NONE = 0,
    LAUNCH_PLAY_PROGRAM = 1,
    LAUNCH_PLAY_ONLINE_VIDEO = 8,
    LAUNCH_PLAY_COVER = 9,
    LAUNCH_PLAY_LOCAL_FILE = 10,
};

struct LaunchLinkInfo
{
    BOOL valid = FALSE;
    CStringW url;
    CStringW name;
    CStringW imageUrl;

    bool operator==(const LaunchLinkInfo&) const = default;
};

// The members that every full command starts afresh.
struct TransientLaunchValues
{
    CStringW sid;
    CStringW localFile;
    CStringW localLink;
    ULONG accountNumber = 0;
    CStringW vid;
    CStringW cid;
    int audio = -1;
    int videoFormat = 0;
    int previousVideoFormat = 0;
    LAUNCH_PLAY_TYPE playType = LAUNCH_PLAY_NONE;
    ULONG active = 0;
    ULONG dunmereActive = 0;
    ULONG login = 0;
    ULONG silentLogout = 0;
    ULONG changeAccount = 0;
    ULONG logout = 0;
    ULONG showGetVipTips = 0;
    ULONG showVipPromotionDialog = 0;
    ULONG tips = 1;
    int showSetting = -1;
    CStringW isEncodeVideo;
    ULONG command = 0;
    int startPosition = -1;
    int pay = 0;
    int skipAd = 0;
    BOOL cacheSso = FALSE;
    CStringW miniPayUrl;
    BOOL trailer = FALSE;
    LaunchLinkInfo link;
    CStringW withPayUrl;
    CStringW withPalvoPayUrl;
    BOOL stopLast = FALSE;
    BOOL switchPortal = FALSE;
    BOOL activeHome = TRUE;
    BOOL useSimple = FALSE;
    BOOL autoNext = FALSE;
    BOOL isLoopPage = FALSE;
    BOOL cidLoop = FALSE;
    BOOL loop = FALSE;
    BOOL autoRun = FALSE;
    CStringW reportLogId;
    ULONG forceRefresh = 0;
    ULONG playFromMultiScene = 0;
    CStringW questionFeedbackUrl;
    CStringW historyFeedbackUrl;
    int feedbackTabIndex = 0;
    int repairAndFeedbackTabIndex = 0;
    BOOL treatVidAsHistoryVid = FALSE;
    CStringW pidFrom;
    CStringW statisticsTag;
    BOOL hasStartPos = FALSE;
    CStringW diamondPurchase;
    ULONGLONG startUpTimeStamp = 0;
    BOOL mainProcessRunning = FALSE;

    bool operator==(const TransientLaunchValues&) const = default;
};

// Everything that one of the host's launch commands can carry.
//
// A command is a scheme prefix and "key=value" pairs joined by "&". A key is found wherever its text first occurs, even
// inside a longer key or a value, so whoever writes a command must keep "=" out of the values.
class CLaunchCommandInfo : public TransientLaunchValues
{
public:
    // Never fails. A used record may be parsed again; the members declared below then keep what the command leaves out.
    void Parse(const wchar_t* commandText, int unused);

    void Reset();

    // 0 unless the whole text is a decimal number.
    static int StrToIntStrict(const wchar_t* text);

    bool operator==(const CLaunchCommandInfo&) const = default;

    static constexpr int kDefaultToastDuration = 5;

    CStringW pid;
    CStringW chid;
    CStringW tvid;
    CStringW minVersion;
    CStringW topId;
    CStringW traceId;
    CStringW sceneId;
    CStringW mainTitle;
    CStringW openSource;
    CStringW ieParam;
    ULONG hidePhone = 0;
    ULONG disableQuickLogin = 0;
    CStringW openLocal;
    CStringW definition;
    BOOL openMovieTheaterPlayer = FALSE;
    BOOL movieTheaterOnNext = FALSE;
    BOOL movieTheaterRefresh = FALSE;
    BOOL pathEncoded = FALSE;
    BOOL isDolby = FALSE;
    CStringW dolbyProfile;
    CStringW atag;
    CStringW logoutTitle;
    CStringW receiver;
    BOOL movieTheaterPlayerRequested = FALSE;
    BOOL ignoreHistoryVid = FALSE;
    CStringW redirect;
    BOOL forceUpdatePlayerTitle = FALSE;
    CStringW fromWhere;
    CStringW url;
    CStringW miniModeRect;
    BOOL hasSwitchRole = FALSE;
    BOOL isToast = FALSE;
    CStringW toastMessage;
    CStringW toastParent;
    int toastDuration = kDefaultToastDuration;
    int toastPositionType = 0;
    int toastInteractDelay = 0;
    CStringW handoffTitle;
    CStringW pageType;
    CStringW folderList;
    CStringW openFolderSource;
    BOOL checkServerHistory = FALSE;
    BOOL launchFromWeb = FALSE;
};
