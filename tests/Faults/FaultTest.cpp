/*
 * Loads the DLL with its two managers for a test, and on closing checks that no subscriptions,
 * timers, transfers, proxy objects or heap objects have outlived it. Open records the heap objects
 * present before the managers exist, and Close subtracts them from what it finds after unloading.
 * Reopen puts the task lists through a save and a load and compares them. The other methods read,
 * fill and empty the lists, complete transfers, and play the emulator through the registry, files
 * and window messages.
 */
#include "Faults/FaultTest.h"

#include "com/Files.h"
#include "com/Registry.h"
#include "GeneralFile/Emulator/Probes.h"

#include <algorithm>

using testing::IsEmpty;

namespace
{
using IVideo = IVideoDownloader2;
using IGame = IGeneralFileDownloader;

// The properties that a list keeps. The play command stands for those that have no getter.
constexpr std::tuple kSavedOfVideo{
    &IVideo::get_Vid,          &IVideo::get_FormatName, &IVideo::get_Name,       &IVideo::get_VBarID,
    &IVideo::get_VBarName,     &IVideo::get_PicUrl,     &IVideo::get_LocalFile,  &IVideo::get_ShortCutFile,
    &IVideo::get_secondtitle,  &IVideo::get_FileSize,   &IVideo::GetIndexInVBar, &IVideo::get_duration,
    &IVideo::get_AddTimestamp, &IVideo::GetPlaySSO,
};
// Reopen compares these values before and after a reload, so a getter belongs here only if its
// value survives one.
constexpr std::tuple kSavedOfGame{
    &IGame::get_KeyId,
    &IGame::get_FileUrl,
    &IGame::get_SuffixName,
    &IGame::get_ExportFilePath,
    &IGame::get_ShowFileName,
    &IGame::get_imageUrl,
    &IGame::get_FileMd5,
    &IGame::get_ExistRegRootKey,
    &IGame::get_ExistRegSubKey,
    &IGame::get_ExistRegKeyName,
    &IGame::get_OpenRegRootKey,
    &IGame::get_OpenRegSubKey,
    &IGame::get_OpenRegKeyName,
    &IGame::get_OpenAppendPath,
    &IGame::get_GamePackageName,
    &IGame::get_FileDownloadType,
    &IGame::get_FileDownloadSrc,
    &IGame::get_Ext1,
    &IGame::get_Ext2,
    &IGame::get_Ext3,
    &IGame::get_AddTimestamp,
    &IGame::get_DeleteFlag,
};

std::string Describe(const auto& task, const auto& getters)
{
    // The fold joins the values in the order of the tuple, so two values a and b give "a | b | ".
    return std::apply([&](auto... getter) { return ((host::DescribeArgument(Read(task, getter)) + " | ") + ...); },
                      getters);
}
}  // namespace

// The window is message-only and serves as the sender's handle in SendAsHelper.
CFaultTest::CFaultTest()
    : m_helperWindow(CreateWindowExW(0, L"Message", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
{
    host::SetRecording(false);
    host::ScriptHttp("", host::ConnectionFailure());
    host::ScriptEveryVinfo(kVideoSize);
    host::SetNumber(kValidateCache, false);
}

// The DLL must be gone before the fence is.
CFaultTest::~CFaultTest()
{
    // Without managers there is nothing to close. Members of a derived fixture are destroyed
    // before this runs, so references that they held no longer count in Close.
    if (m_spVideos)
        Close();
}

void CFaultTest::Open()
{
    CFence::Enclose(Module());
    // Taken before the managers are created, so that their objects are not in the baseline and
    // count as leftovers if they survive.
    m_objectsAtLoad = FindObjects(ConstantsOf(Module()));
    m_spVideos = Create<IDownloadManager2>(CLSID_DownloadManager2);
    m_spGames = Create<IGeneralFileDownloadManager>(CLSID_GeneralFileDownloadManager);
}

void CFaultTest::Close()
{
    // Asked for while the module is still loaded, since the search for its objects happens after
    // Unload.
    const std::span<std::byte> constants = ConstantsOf(Module());
    // Releasing a manager runs code in the DLL, so both must go before it is unloaded.
    m_spVideos.Reset();
    m_spGames.Reset();
    Unload();

    EXPECT_THAT(host::AdviseBalance(), IsEmpty());
    EXPECT_THAT(host::LiveTimers(), IsEmpty());
    EXPECT_EQ(host::LiveTransfers().size(), 0u);
    EXPECT_EQ(host::LiveProxyObjects(), 0);
    EXPECT_EQ(host::LiveAuthenticationRequests(), 0);

    HeapBlocks objects = FindObjects(constants);
    std::erase_if(objects, [this](const auto& object) { return m_objectsAtLoad.contains(object.first); });
    EXPECT_THAT(objects, IsEmpty()) << "These objects have outlived the DLL.";
}

void CFaultTest::Reopen()
{
    Settle();
    const std::vector<std::string> before = DescribeLists();
    Close();
    Open();
    const std::vector<std::string> after = DescribeLists();
    // Stops at the first difference or at the end of the shorter list. If three lines were saved
    // and two equal ones loaded, the third is compared with an empty string, so the failure shows
    // the lost task. A changed order fails as well.
    const auto [saved, loaded] = std::ranges::mismatch(before, after);
    EXPECT_EQ(saved == before.end() ? "" : *saved, loaded == after.end() ? "" : *loaded);
}

// A list keeps only the tasks that can be found: none without an id, and the first of several with the same.
std::vector<std::string> CFaultTest::DescribeLists()
{
    std::vector<std::string> lines;
    for (const Video& video : ListedVideos())
    {
        // The shell writes the shortcuts, so the fence has not seen their paths yet.
        m_fence.AdmitsFile(Read(video, &IVideo::get_ShortCutFile));

        const CComBSTR vid(Read(video, &IVideo::get_Vid));
        Video found;
        m_spVideos->GetVideoDownloader2(vid.Get(), CComBSTR(Read(video, &IVideo::get_FormatName)).Get(), found.Put());
        EXPECT_TRUE(found) << "A task is not found by its own id: " << LabelOf(*video);
        if (!vid.IsEmpty() && found == video)
            lines.push_back(Describe(video, kSavedOfVideo));
    }
    for (const GameTask& game : ListedGames())
    {
        const CComBSTR keyId(Read(game, &IGame::get_KeyId));
        GameTask found;
        m_spGames->GetFileDownloadByKeyid(keyId.Get(), TRUE, found.Put());
        EXPECT_TRUE(found) << "A task is not found by its own id: " << ToUtf8(keyId);
        if (!keyId.IsEmpty() && found == game)
            lines.push_back(Describe(game, kSavedOfGame));
    }
    return lines;
}

std::vector<CFaultTest::Video> CFaultTest::ListedVideos()
{
    std::vector<Video> videos;
    // The number of videos found so far is the next index, and the first failing call marks the
    // end: with two tasks, indexes 0 and 1 succeed and 2 stops the loop.
    for (Video video; SUCCEEDED(m_spVideos->EnumDownloadListItem(static_cast<ULONG>(videos.size()), video.Put()));)
        videos.push_back(video);
    return videos;
}

std::vector<CFaultTest::Video> CFaultTest::RunningVideos()
{
    ULONG count = 0;
    IVideo** elements = nullptr;
    m_spVideos->GetDownloadingList(&count, &elements);
    // The caller owns the array and frees it with delete[]. Each element also carries a reference,
    // which Attach takes over without adding another.
    const std::unique_ptr<IVideo*[]> array(elements);

    std::vector<Video> videos(count);
    for (ULONG i = 0; i < count; ++i)
        videos[i].Attach(array[i]);
    return videos;
}

void CFaultTest::AddVideo(const VideoToAdd& video)
{
    tagDOWN_TASK record = video.Record();
    // Only S_OK passes; another success code such as S_FALSE fails the test too.
    EXPECT_EQ(m_spVideos->AddTasks(&record, 1, nullptr), S_OK);
}

void CFaultTest::AddGame(const Game& game)
{
    CGameRecord record(game);
    EXPECT_EQ(m_spGames->AddTask(&record, nullptr), S_OK);
}

void CFaultTest::DeleteEverything()
{
    // The loop runs over a copy of the list, so deleting does not shift the entries still to be
    // visited.
    for (const Video& video : ListedVideos())
        m_spVideos->DeleteDownloadByVid(CComBSTR(Read(video, &IVideo::get_Vid)).Get(), TRUE);
    for (const GameTask& game : ListedGames())
        m_spGames->DeleteDownload(CComBSTR(Read(game, &IGame::get_KeyId)).Get(), TRUE, FALSE);
    EXPECT_EQ(ListedVideos().size() + ListedGames().size(), 0u) << "A task cannot be deleted by its own id.";
}

void CFaultTest::Deliver(const host::Transfer& transfer, std::string_view bytes)
{
    const std::string savePath = transfer.Param("dl_param_save_path");
    const CStringW path = savePath.empty() ? host::CacheFileOf(transfer.PlayKey()) : FromCodePage(savePath, CP_ACP);
    // The file is written before the transfer is reported as finished, so that it is there when
    // the completion is handled. If the fence does not admit the path, nothing is written, but the
    // transfer still completes.
    if (m_fence.AdmitsFile(path))
        std::ignore = WriteWholeFile(path, bytes);
    host::ReportProgress(transfer.id, {.downloaded = std::ssize(bytes), .total = std::ssize(bytes)});
    host::FinishTransfer(transfer.id);
}

void CFaultTest::PutEmulator()
{
    const CStringW folder = HomePath(L"emulator\\");
    PutFile(folder + kLonvarProgram);
    PutFile(folder + kTriskProgram);
    PutFile(folder + L"ErxGame.xml", R"(<games><game name="com.sample.game"/></games>)");
    for (const wchar_t* key : {kUiKey, kLonvarKey, kErxKey})
        WriteRegistryString(HKEY_LOCAL_MACHINE, key, L"InstallPath", folder);
    SetEmulatorInstalled(true);
}

void CFaultTest::SetEmulatorInstalled(bool installed)
{
    // REG_DWORD needs four bytes, and a bool has one. False stores 0 and leaves the value in
    // place.
    const DWORD done = installed;
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, kErxKey, L"InstallDone", REG_DWORD, &done, sizeof(done));
}

HWND CFaultTest::TaskWindowOf(const CStringW& parameters)
{
    // The number after the switch is read up to the first character that is not a digit: "-msgwnd
    // 1234 -x" gives the handle 1234. A missing switch or a missing number gives null.
    constexpr std::wstring_view kSwitch = L"-msgwnd ";
    const size_t found = parameters.find(kSwitch);
    return found == CStringW::npos ? nullptr
                                   : static_cast<HWND>(LongToHandle(_wtol(&parameters[found + kSwitch.size()])));
}

void CFaultTest::SendAsHelper(HWND taskWindow, void* payload, size_t size)
{
    // For a window that no longer exists the thread id is 0, so a message to a deleted task is
    // dropped here. For a window of this thread, SendMessageW calls the window procedure directly
    // and returns when it is done, so the payload may live on the caller's stack.
    if (GetWindowThreadProcessId(taskWindow, nullptr) != GetCurrentThreadId())
        return;
    COPYDATASTRUCT data{0, static_cast<DWORD>(size), payload};
    SendMessageW(taskWindow, WM_COPYDATA, reinterpret_cast<WPARAM>(m_helperWindow.get()),
                 reinterpret_cast<LPARAM>(&data));
}
