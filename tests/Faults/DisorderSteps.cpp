#include "Faults/DisorderTest.h"

#include "com/Md5.h"
#include "GeneralFile/Emulator/HelperMessage.h"

#include <algorithm>

namespace
{
using Videos = IDownloadManager2;
using Games = IGeneralFileDownloadManager;

// There are few tasks, so that steps often meet on one.
constexpr const char* kVideoLabels[] = {"a", "b", "c", "d", "a/sd"};
constexpr const wchar_t* kKeyIds[] = {L"p", L"q", L"r", L"s"};

constexpr const wchar_t* kRefusable[] = {
    L"CreateVinfoRequest",
    L"CreateDownloadResolutionAuthenticationRequest",
    L"GetP2PDownloadInternalTransportMgr",
    L"GetOfflineDownloadManager",
    L"CreateDownloadParamsMap",
    L"CreateDownloadUrlArray",
    L"CreateDataTransport",
    L"CreateOfflineTask",
    L"GetValidCacheSize",
    L"KoDataPlugin.dll",
};

constexpr const wchar_t* kToggles[] = {L"pc_download_enable_resolution_auth", L"pc_download_real_file_size_optimize",
                                       L"pc_download_enable_cache_verify", L"pc_new_union_431_pb_request"};

constexpr uint32_t kStrayMessages[] = {
    kNoStage,          kInstallerRunning,   kComponentProgress,  kComponentsInstalled,
    kApkProgress,      kInstallerCancelled, kApkDownloadStarted, kApkDownloaded,
    kApkInstalled,     kApkInstallStarted,  kApkUninstalled,     kPackageNameRequest,
    kGameListRefreshed};

constexpr int kNetworkError = 1400001;
constexpr int kProxyDiskFull = 1510029;
constexpr int kNeedsPayment = 8;
constexpr int kAuthenticationGranted = 2;
}  // namespace

std::vector<CDisorderTest::Step> CDisorderTest::VideoSteps()
{
    const auto call = [this](HRESULT (STDMETHODCALLTYPE Videos::*method)()) {
        return [this, method] { (m_spVideos.Get()->*method)(); };
    };
    const auto callForAny = [this](HRESULT (STDMETHODCALLTYPE Videos::*method)(BSTR, BSTR)) {
        return [this, method] {
            const VideoToAdd video = AnyVideo();
            (m_spVideos.Get()->*method)(video.vid.Get(), video.formatName.Get());
        };
    };
    const auto deleteAny = [this] {
        const VideoToAdd video = AnyVideo();
        m_spVideos->DeleteDownload(video.vid.Get(), video.formatName.Get(), Toss());
    };
    const auto addVBar = [this] {
        const CComBSTR id = m_trial.Pick({L"series", L"series", L"unknown", L""});
        const CComBSTR vids = m_trial.Pick({L"", L"b|x|a"});
        m_spVideos->AddVBar(id.Get(), vids.Get(), CComBSTR(L"hd").Get());
    };
    const auto putOrRemoveCopy = [this] {
        const CStringW path = HomePath(L"downloads\\Title d 480P(高清).pxv");
        if (!DeleteFileW(path.c_str()))
            PutFile(path);
    };
    const auto readSizes = [this] {
        for (const Video& video : ListedVideos())
            Read(video, &IVideoDownloader2::get_DownloadSize);
    };
    return {
        {16, "video AddTasks", [this] { AddVideo(AnyVideo()); }},
        {3, "video AddVBar", addVBar},
        {24, "video StartDownload", callForAny(&Videos::StartDownload)},
        {8, "video StopDownload", callForAny(&Videos::StopDownload)},
        {6, "video DeleteDownload", deleteAny},
        {2, "video DeleteDownloadByVid", [this] { m_spVideos->DeleteDownloadByVid(AnyVideo().vid.Get(), Toss()); }},
        {2, "video StopAll", call(&Videos::StopAll)},
        {1, "video LockDownload", call(&Videos::LockDownload)},
        {2, "video UnLockDownload", call(&Videos::UnLockDownload)},
        {1, "video StartVipFormatTask", call(&Videos::StartVipFormatTask)},
        {1, "video StopVipFormatTask", call(&Videos::StopVipFormatTask)},
        {1, "video StartAlreadyPaidTask", call(&Videos::StartAlreadyPaidTask)},
        {1, "video StopNeedPayTask", call(&Videos::StopNeedPayTask)},
        {1, "video OpenVipSpeed", call(&Videos::OpenVipSpeed)},
        {1, "video CloseVipSpeed", call(&Videos::CloseVipSpeed)},
        {1, "video SaveDownloadList", call(&Videos::SaveDownloadList)},
        {1, "video AsynSaveDownloadList", call(&Videos::AsynSaveDownloadList)},
        {2, "video sizes are read", readSizes},
        {1, "the copy of d comes or goes", putOrRemoveCopy},
    };
}

std::vector<CDisorderTest::Step> CDisorderTest::GameSteps()
{
    const auto call = [this](HRESULT (STDMETHODCALLTYPE Games::*method)()) {
        return [this, method] { (m_spGames.Get()->*method)(); };
    };
    const auto callForAny = [this](HRESULT (STDMETHODCALLTYPE Games::*method)(BSTR)) {
        return [this, method] { (m_spGames.Get()->*method)(AnyKeyId().Get()); };
    };
    const auto askAboutAny = [this](HRESULT (STDMETHODCALLTYPE Games::*method)(BSTR, long*)) {
        return [this, method] {
            long answer = FALSE;
            (m_spGames.Get()->*method)(AnyKeyId().Get(), &answer);
        };
    };
    const auto refreshAny = [this] {
        CGameRecord record(AnyGame());
        m_spGames->RefreshTaskInfo(&record);
    };
    const auto deleteAny = [this](long onlySetFlag) {
        return [this, onlySetFlag] {
            const CComBSTR keyId = AnyKeyId();
            m_spGames->DeleteDownload(keyId.Get(), Toss(), onlySetFlag);
        };
    };
    const auto listAsInstalled = [this] {
        const CStringW path = HomePath(L"emulator\\erx-install-apk.xml");
        if (!DeleteFileW(path.c_str()) && m_trial.OneIn(3))
            PutFile(path, R"(<list><apkinfo name="com.sample.game"/></list>)");
    };
    return {
        {10, "game AddTask", [this] { AddGame(AnyGame()); }},
        {14, "game StartDownload", callForAny(&Games::StartDownload)},
        {6, "game StopDownload", callForAny(&Games::StopDownload)},
        {3, "game DeleteDownload", deleteAny(FALSE)},
        {2, "game is flagged deleted", deleteAny(TRUE)},
        {2, "game StartAll", call(&Games::StartAll)},
        {2, "game StopAll", call(&Games::StopAll)},
        {1, "game LockDownload", call(&Games::LockDownload)},
        {2, "game UnLockDownload", call(&Games::UnLockDownload)},
        {1, "game SaveDownloadList", call(&Games::SaveDownloadList)},
        {1, "game DestroyAll", call(&Games::DestroyAll)},
        {1, "game RefreshTaskInfo", refreshAny},
        {5, "game InstallDownloader", callForAny(&Games::InstallDownloader)},
        {1, "game UnistGame", callForAny(&Games::UnistGame)},
        {1, "game OpenDownloader", askAboutAny(&Games::OpenDownloader)},
        {1, "game IsInstallComplete", askAboutAny(&Games::IsInstallComplete)},
        {1, "the emulator is installed", [this] { PutEmulator(); }},
        {2, "the emulator is removed", [] { SetEmulatorInstalled(false); }},
        {1, "the package comes or goes", listAsInstalled},
    };
}

std::vector<CDisorderTest::Step> CDisorderTest::HostSteps()
{
    const auto setMaximum = [this](const host::Setting& setting, size_t limit) {
        return [this, setting, limit] {
            const size_t maximum = m_trial.Below(limit);
            m_trial.Add(std::to_string(maximum));
            host::SetNumber(setting, static_cast<int64_t>(maximum));
            host::FireSettingChanged(setting.key);
        };
    };
    const auto pick = [this](const auto& names) {
        const wchar_t* name = m_trial.Pick(names);
        m_trial.Add(ToUtf8(name));
        return name;
    };
    const auto flip = [this, pick] {
        const host::Setting toggle = host::Remote(pick(kToggles));
        host::SetNumber(toggle, Toss());
    };
    return {
        {24, "a second passes", [] { host::Advance(kTickMs); }},
        {1, "a quarter of a minute passes", [] { host::Advance(15 * kTickMs); }},
        {2, "offline", [] { host::FireNetworkChanged(false); }},
        {8, "online", [] { host::FireNetworkChanged(true); }},
        {2, "logged in:", [this] { host::FireLoginChanged(Toss()); }},
        {3, "VIP:", [this] { host::FireVipChanged(Toss()); }},
        {4, "video maximum", setMaximum(host::kMaxVideoTasks, 5)},
        {3, "game maximum", setMaximum(kMaxGames, 3)},
        {3, "toggle", flip},
        {2, "the host refuses", [pick] { host::SetAvailable(pick(kRefusable), false); }},
        {1, "the host refuses requests", [] { host::Set(host::kRefusedUrls, L"/union;/download-text"); }},
        {3, "the main thread refuses jobs", [] { host::RefusePosts(host::Thread::Main); }},
        {3, "the main thread takes jobs", [] { host::RefusePosts(host::Thread::Main, false); }},
        {1, "the work thread refuses jobs", [] { host::RefusePosts(host::Thread::Work); }},
        {1, "the work thread is busy", [] { host::HoldThread(host::Thread::Work); }},
        {6, "the main thread is busy", [] { host::HoldThread(host::Thread::Main); }},
        {10, "the main thread is free", [] { host::ResumeThread(host::Thread::Main); }},
        {6, "the host is well again", [this] { MendHost(); }},
        {6, "messages are pumped", Settle},
    };
}

std::vector<CDisorderTest::Step> CDisorderTest::AnswerSteps()
{
    return {
        {70, "reply", [this] { ReleaseAnyReply(); }},
        {8, "all replies", [this] { ReleaseAllReplies(); }},
        {26, "transfer", [this] { ReportOnAnyTransfer(); }},
        {36, "helper", [this] { HearAnyHelper(); }},
        {4, "playback information is", [this] { ScriptAnyVinfo(); }},
        {2, "the error text is", [this] { ScriptAnyErrorText(); }},
        {1, "authentication is refused", [] { host::SetNumber(host::kAuthenticationState, 0); }},
    };
}

VideoToAdd CDisorderTest::AnyVideo()
{
    const char* label = m_trial.Pick(kVideoLabels);
    m_trial.Add(label);
    return VideoToAdd(label);
}

Game CDisorderTest::AnyGame()
{
    Game game = MobileGame(m_trial.Pick(kKeyIds));
    game.type = m_trial.Pick<ULONG>({2, 2, 2, 2, 3, 3, 3, 0});
    game.md5 = FromUtf8(m_trial.Pick<std::string>({"", "", Md5Of(kInstallerBytes), Md5Of(kInstallerBytes), "wrong"}));
    game.package = m_trial.Pick({L"com.sample.game", L"com.sample.game", L"com.sample.game", L"other.engine", L"-"});
    game.name = FormatText(L"(type %lu, %s, MD5 %.5s)", game.type, game.package, game.md5);
    m_trial.Add(ToUtf8(game.keyId));
    return game;
}

bool CDisorderTest::Toss()
{
    const bool heads = m_trial.OneIn(2);
    m_trial.Add(heads ? "yes" : "no");
    return heads;
}

void CDisorderTest::ScriptAnyVinfo()
{
    using Info = ZelProto::VodVideoInfo;
    constexpr std::pair<const char*, void (*)(Info&)> kVariants[] = {
        {"good", [](Info&) {}},
        {"a VIP format", [](Info& info) { info.mutable_current_format()->set_is_need_vip(true); }},
        {"paid for", [](Info& info) { info.set_vst(kNeedsPayment); }},
        {"not paid for", [](Info& info) { info.set_vst(kNeedsPayment), info.clear_video_state(); }},
        {"without clips", [](Info& info) { info.clear_clips_info(); }},
        {"too large", [](Info& info) { info.mutable_current_format()->set_file_size(INT64_MAX); }},
    };

    if (m_trial.OneIn(4))
    {
        ZelProto::ErrorInfo error;
        error.set_error_code(m_trial.Pick({kNetworkError, 1}));
        m_trial.Add("error " + std::to_string(error.error_code()));
        host::ScriptHttp("/vinfo", {.status = 404, .body = error.SerializeAsString()});
        return;
    }

    const auto variant = m_trial.Pick(kVariants);
    m_trial.Add(variant.first);
    host::ScriptHttp("/vinfo", [variant](const host::HttpRequest& request) {
        const std::string vid = request.url.substr(request.url.find('=') + 1, 1);
        Info info = host::MakeVinfo(vid, request.url.substr(request.url.rfind('=') + 1), kVideoSize);
        variant.second(info);
        return host::HttpReply{.body = info.SerializeAsString()};
    });
}

void CDisorderTest::ScriptAnyErrorText()
{
    const host::HttpReply tip{.body = R"({"cache_response_list":[{"tip_list":[{"download_state":2,"tip":"No."}]}]})"};
    host::ScriptHttp("/download-text", Toss() ? tip : host::ConnectionFailure());
}

// Now and then the transfer is one that has been stopped.
void CDisorderTest::ReportOnAnyTransfer()
{
    const std::vector<host::Transfer> live = host::LiveTransfers();
    if (live.empty())
        return;
    m_nFirstTransfer = std::min(m_nFirstTransfer, live.front().id);
    const host::Transfer transfer = m_trial.Pick(live);
    const int id = m_trial.OneIn(5) ? std::max(m_nFirstTransfer, transfer.id - 2) : transfer.id;
    m_trial.Add(std::to_string(id) + (id == transfer.id ? " of " + transfer.PlayKey() : ""));

    // Each report has a speed of its own, by which the test knows it again. They come in bursts, as they do.
    if (m_trial.OneIn(2))
    {
        for (int report = 0; report < 3; ++report)
        {
            const auto speed = static_cast<int>(++m_nLastProgress);
            host::ReportProgress(id, {.downloaded = 1, .total = kVideoSize, .speedKBps = speed});
        }
    }
    else if (m_trial.OneIn(4))
        m_trial.Add("fails"), host::FailTransfer(id, 1, m_trial.Pick({kProxyDiskFull, 1}));
    else if (id == transfer.id)
        m_trial.Add("is delivered"), Deliver(transfer, kInstallerBytes);
    else
        m_trial.Add("finishes"), host::FinishTransfer(id);
}

void CDisorderTest::ReleaseAnyReply()
{
    const std::vector<std::string> held = host::HeldReplies();
    if (held.empty())
        return;
    const size_t index = m_trial.Below(held.size());
    m_trial.Add(held[index].substr(held[index].rfind('/')));
    ReleaseReplyAt(index);
}

// The one reply thread runs what it is given in turn, so this is also the order in which the proxy's callbacks post.
void CDisorderTest::ReleaseReplyAt(size_t index)
{
    const std::vector<std::string> held = host::HeldReplies();
    if (index >= held.size())
        return;
    constexpr std::string_view kSpeed = "&speed=";
    const size_t speed = held[index].find(kSpeed);
    if (const auto progress = speed == std::string::npos ? 0 : std::stoul(held[index].substr(speed + kSpeed.size())))
        m_mapProgressPlaces[static_cast<uint32_t>(progress)] = ++m_nRepliesReleased;
    host::ReleaseReplyAt(index);
}

void CDisorderTest::ReleaseAllReplies()
{
    while (!host::HeldReplies().empty())
    {
        ReleaseReplyAt(0);
        Settle();
    }
}

void CDisorderTest::HearAnyHelper()
{
    if (m_vecHelpers.empty())
        return;
    const auto helper = m_vecHelpers.begin() + static_cast<ptrdiff_t>(m_trial.Below(m_vecHelpers.size()));
    const HWND taskWindow = helper->taskWindow;
    if (m_trial.OneIn(8))
        return Speak(taskWindow, m_trial.Pick(kStrayMessages));

    const uint32_t message = helper->messages.front();
    helper->messages.pop_front();
    if (helper->messages.empty() || !IsWindow(taskWindow))
        m_vecHelpers.erase(helper);
    Speak(taskWindow, message);
}

void CDisorderTest::MendHost()
{
    for (const wchar_t* name : kRefusable)
        host::SetAvailable(name, true);
    host::Set(host::kRefusedUrls, L"");
    host::SetNumber(host::kAuthenticationState, kAuthenticationGranted);
    host::RefusePosts(host::Thread::Main, false);
    host::RefusePosts(host::Thread::Work, false);
    host::ResumeThread(host::Thread::Work);
    host::ResumeThread(host::Thread::Main);
}
