#pragma once

#include "Faults/Fence.h"
#include "Faults/Image.h"
#include "Faults/Trial.h"
#include "Support/GameTest.h"
#include "Support/VideoTest.h"

// The base of the seeded tests: both managers of the real DLL, behind a fence. Nothing is recorded, every video has
// playback information, and no request leaves the process.
class CFaultTest : public CHostTest
{
protected:
    using Video = CComPtr<IVideoDownloader2>;
    using GameTask = CComPtr<IGeneralFileDownloader>;

    static constexpr int64_t kVideoSize = 1000;
    static constexpr UINT kTickMs = 1000;
    static constexpr host::Setting kMaxGames{L"Setup", L"MaxTaskNumGame"};
    static constexpr host::Setting kValidateCache = host::Remote(L"pc_download_enable_cache_verify");
    static constexpr wchar_t kVideoList[] = LR"(xml\0\PxDownload.xml)";
    static constexpr wchar_t kGameList[] = LR"(xml\0\PxGeneralFileDownload.xml)";

    CFaultTest();
    ~CFaultTest() override;

    // Loads the DLL and creates its managers.
    void Open();

    // Frees the DLL, and expects that it leaves no sink advised, no timer or transfer running and no object alive.
    void Close();

    // Closes and opens, and expects that both lists come back as they were.
    void Reopen();

    std::vector<Video> ListedVideos();
    std::vector<Video> RunningVideos();
    std::vector<GameTask> ListedGames() { return ListGames(*m_spGames, &IGeneralFileDownloadManager::GetDownloadList); }
    std::vector<GameTask> RunningGames()
    {
        return ListGames(*m_spGames, &IGeneralFileDownloadManager::GetDownloadingList);
    }

    void AddVideo(const VideoToAdd& video);
    void AddGame(const Game& game);
    void DeleteEverything();

    // Ends a transfer well, with these bytes in its file if that can be written.
    void Deliver(const host::Transfer& transfer, std::string_view bytes);

    // The emulator's files are only there to be found.
    void PutEmulator();
    static void SetEmulatorInstalled(bool installed);

    // The window that a helper's command line tells it to speak to; null without one.
    static HWND TaskWindowOf(const CStringW& parameters);

    // Says nothing to a window that has gone, whose handle may be another program's by now.
    void SendAsHelper(HWND taskWindow, void* payload, size_t size);

    CTrial m_trial;
    CFence m_fence{HomePath()};
    CComPtr<IDownloadManager2> m_spVideos;
    CComPtr<IGeneralFileDownloadManager> m_spGames;

private:
    std::vector<std::string> DescribeLists();

    const UniqueResource<HWND, DestroyWindow> m_helperWindow;
    HeapBlocks m_objectsAtLoad;  // The libraries in the DLL make a few objects as it loads, and never free them.
};

// What a property of a task reads.
template <class Task, class Value>
auto Read(const CComPtr<Task>& task, HRESULT (STDMETHODCALLTYPE Task::*getter)(Value*))
{
    if constexpr (std::is_same_v<Value, BSTR>)
    {
        CComBSTR text;
        (task.Get()->*getter)(text.Put());
        return CStringW(text);
    }
    else
    {
        Value value{};
        (task.Get()->*getter)(&value);
        return value;
    }
}
