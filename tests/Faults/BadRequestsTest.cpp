#include "Config/ParseJson.h"
#include "Faults/BadInputTest.h"
#include "GeneralFile/Emulator/HelperMessage.h"
#include "Include/WebInterface/GameState.h"
#include "Include/WebInterface/LaunchCommandInfo.h"
#include "Include/WebInterface/WebInterface.h"

#include <algorithm>
#include <span>

namespace
{
using BadInput = CBadInputTest;

constexpr std::string_view kLaunchCommands[] = {
    "pemlox://sso/videoid=`v1`&vbarid=`c1`&sid=`12`&zvuin=`42`&start=`5`&startpos=`6`&audio=`1`&defn=`hd`&active=`1`",
    "pemlox://sso/treatVidAsHistoryvid=`1`&vid=`v2`&localfile=`a%20b`&pathencoded=`1`&locallnk=`%E5%89%A7`",
    "pemloxex://sso/pid=`7`&projectid=`8`&login=`1`&withpayurl=`http%3A%2F%2Fpay`&page=`loop`&startUpTimeStamp=`99`",
    "pemloxex://sso/playstatisic=`scene%3DHOME%26page%3D1`&handoffTitle=`T`&reportLogID=`r`&receiver=`me`&pay=`1`",
    "pemlox://playlocal/file=`D%3A%5Cfilm.pxv`&pathencoded=`1`&command=`3`&showsetting=`2`&is_dolby=`true`",
    "pemlox://sso/`http://page`&name=`Page`&img_url=`http://picture`",
    "pemlox://toast/msg=`Hello`&parent=`main`&duration=`3`&position_type=`1`&interactdelay=`2`",
    "dunmere://sso/active=`1`&dir_list=`a|b`&open_folder_source=`menu`",
};

TEST_F(BadInput, InLaunchCommandsNeverGetsIntoAnId)
{
    CLaunchCommandInfo info;
    while (m_trial.Next(2'000, 46'000))
    {
        host::SetNumber(host::kOnline, m_trial.OneIn(2));
        info.Parse(FromUtf8(m_mutator.Mutate(m_trial.Pick(kLaunchCommands), Syntax::Plain)).c_str(), 0);
        EXPECT_THAT(ToUtf8(info.vid),
                    testing::Each(testing::Truly([](char unit) { return std::isalnum(unit & 0xFF); })));
        EXPECT_GE(info.toastInteractDelay, 0);
    }
}

struct BridgeCall
{
    const wchar_t* method;
    std::string_view parameters;
    ptrdiff_t mostPairs = PTRDIFF_MAX;  // In the host command that it runs.
};

constexpr BridgeCall kBridgeCalls[] = {
    {L"login", R"({"parent":`"main"`,"minipayurl":`"http://pay"`})", 3},
    {L"logout", R"({"parent":`"main"`})", 2},
    {L"switchAccount", R"({"parent":`"main"`,"silent":`1`,"hidephone":`1`,"minipayurl":`"http://pay"`})", 5},
    {L"search", R"({"keyword":`"film"`,"qs":`"a=b"`})", 2},
    {L"play", R"({"vid":`"v"`,"cid":`"c"`,"lid":`"l"`,"startTime":`5`,"expansion":`"a=b"`})"},
    {L"play", R"({"streamid":`"s"`,"pid":`"p"`,"mid":`"m"`,"defn":`"hd"`,"sourceUrl":`"http://page"`})"},
    {L"setAdRecommendationSwitch", R"({"device":`true`})"},
    {L"LiveCaptionPush", R"([`1`,{"c":{"id":`1`,"start_time":`2`,"end_time":`3`,"target_text":`"t"`},"d":`{}`}])"},
    {L"reportFerrelEvent", R"({"event":`"click"`,"params":{"a":`"b"`,"c":`1`}})"},
    {L"writeClipboard", R"({"text":`"Copied"`})"},
};

constexpr std::string_view kGameOperations[] = {"download", "download", "resume",  "pause",  "cancel",
                                                "open",     "install",  "refresh", "status", "allstatus"};
constexpr std::string_view kGameMembers =
    R"("gameId":`"game"`,"gamesrc":`1`,"removeTask":`1`,"url":`"http://games/setup.exe"`,"gameName":`"Game"`,)"
    R"("gamePic":`"p"`,"md5":`""`,"ExistRootkey":`"HKCU"`,"ExistSubKey":`"Game"`,"ExistKeyName":`"Path"`,)"
    R"("OpenRootkey":`"HKCU"`,"OpenSubKey":`"Game"`,"OpenKeyName":`"Path"`,"OpenAppendPath":`"game.exe"`,)"
    R"("gamePackageName":`"com.sample.game"`,"Ext1":`"-fast"`,"Ext2":`""`,"Ext3":`""`})";

BOOL WINAPI RefuseClipboard(HWND /*owner*/)
{
    return FALSE;
}

std::string CallBridge(const CComBSTR& method, const std::string& parameters)
{
    return ToUtf8(webinterface::methodTable.at(method)(CComBSTR(FromUtf8(parameters))));
}

TEST_F(BadInput, InBridgeParametersAddsNothingToAHostCommand)
{
    // The bridge is linked into its caller. Other tests share the clipboard.
    RedirectImport(GetModuleHandleW(nullptr), "OpenClipboard", RefuseClipboard);
    host::SetRecording(true);
    while (m_trial.Next(1'000, 24'000))
    {
        const BridgeCall call = m_trial.Pick(kBridgeCalls);
        const std::string parameters = m_mutator.Mutate(call.parameters, Syntax::Json);
        host::ClearRecords();
        CallBridge(call.method, parameters);
        for (const std::string& command : host::Recorded().commands)
            EXPECT_LE(std::ranges::count(command, '='), call.mostPairs) << command;

        const CComBSTR anyMethod = m_trial.Pick(webinterface::methodTable).first;
        m_trial.Add(ToUtf8(anyMethod));
        CallBridge(anyMethod, parameters);
    }
}

TEST_F(BadInput, InGameOperationsStaysInTheGameFolderAndInTheList)
{
    while (m_trial.Next(300, 5'000))
    {
        const std::string sample = R"({"oper":")" + std::string(m_trial.Pick(kGameOperations)) + R"(","gametype":)" +
                                   m_trial.Pick({"`2`,", "`3`,"}) + std::string(kGameMembers);
        const std::string answer = CallBridge(L"gameOper", m_mutator.Mutate(sample, Syntax::Json));
        EXPECT_TRUE(ParseJson(answer)) << answer;

        if (m_trial.OneIn(10))
        {
            SetEmulatorInstalled(m_trial.OneIn(2));
            FinishTransfers();
        }
        ReopenEvery(50);
    }
}

// Memory that ends at a page which cannot be read.
class CGuardedBuffer
{
public:
    CGuardedBuffer() { VirtualAlloc(m_pPages, kPageSize, MEM_COMMIT, PAGE_READWRITE); }
    CGuardedBuffer(const CGuardedBuffer&) = delete;
    CGuardedBuffer& operator=(const CGuardedBuffer&) = delete;
    ~CGuardedBuffer() { VirtualFree(m_pPages, 0, MEM_RELEASE); }

    // Cuts what is too long.
    std::span<char> Hold(std::string_view bytes)
    {
        const std::span<char> place = std::span(m_pPages, kPageSize).last(std::min(bytes.size(), kPageSize));
        bytes.copy(place.data(), place.size());
        return place;
    }

private:
    static constexpr size_t kPageSize = 4096;

    char* const m_pPages = static_cast<char*>(VirtualAlloc(nullptr, 2 * kPageSize, MEM_RESERVE, PAGE_NOACCESS));
};

constexpr uint32_t kHelperMessages[] = {
    kComponentCount,    kComponentCount,      kComponentSize,
    kComponentSize,     kLastComponentSize,   kComponentProgress,
    kComponentProgress, kComponentDownloaded, kComponentsInstalled,
    kInstallerRunning,  kInstallerCancelled,  kApkDownloadStarted,
    kApkSize,           kApkProgress,         kApkDownloaded,
    kApkInstallStarted, kApkInstalling,       kApkInstalled,
    kApkUninstalled,    kPackageNameRequest,  kGameListRefreshed,
};

TEST_F(BadInput, InHelperMessagesKeepsTheProgressInRange)
{
    HWND taskWindow = nullptr;
    m_fence.SetLauncher([&](const CStringW&, const CStringW& parameters) {
        taskWindow = TaskWindowOf(parameters);
        return true;
    });

    CGuardedBuffer buffer;
    while (m_trial.Next(1'000, 10'000))
    {
        if (!IsWindow(taskWindow))
        {
            SetEmulatorInstalled(m_trial.OneIn(2));
            AddGame(MobileGame(L"game"));
            FinishTransfers();
            ASSERT_TRUE(IsWindow(taskWindow));
        }

        HelperCopyData message{.id = m_trial.Pick(kHelperMessages)};
        message.first = static_cast<uint32_t>(m_mutator.HostileNumber());
        message.second = static_cast<uint32_t>(m_mutator.HostileNumber());
        message.name.fill(m_trial.Pick({L'\0', L'%'}));
        std::string bytes(reinterpret_cast<const char*>(&message), sizeof(message));
        while (m_trial.OneIn(4))
            m_mutator.Damage(bytes);
        m_trial.Note(testing::PrintToString(std::tuple(message.id, message.first, message.second, bytes.size())));

        const std::span<char> payload = buffer.Hold(bytes);
        SendAsHelper(taskWindow, m_trial.OneIn(50) ? nullptr : payload.data(), payload.size());
        if (m_trial.OneIn(20))
        {
            m_spGames->StartAll();
            Advance(kTickMs);
        }
        EXPECT_THAT(webinterface::GetGameDownloadProgress(L"game"), testing::AllOf(testing::Ge(0), testing::Le(1)));
        ReopenEvery(250);
    }
}
}  // namespace
