#pragma once

#include "DownloadMgr.h"
#include "host/Brenmar/Control.h"
#include "Support/EventRecorder.h"
#include "Support/HostTest.h"

#include <optional>
#include <string>
#include <vector>

// What a page says about a game. Its registry probes are those that SampleInstaller.exe satisfies.
struct Game
{
    CStringW keyId;
    ULONG type = 3;
    CStringW name = L"Game";
    CStringW url = L"http://games.pemlox.example/setup.exe";
    CStringW md5 = {};
    CStringW package = {};
    CStringW arguments = {};
};

inline Game MobileGame(const CStringW& keyId)
{
    return {.keyId = keyId, .type = 2, .package = L"com.sample.game"};
}

// The record of a game, with the texts that it points at.
class CGameRecord : public tagFILE_DOWN_TASK
{
public:
    explicit CGameRecord(const Game& game);
    CGameRecord(const CGameRecord&) = delete;
    CGameRecord& operator=(const CGameRecord&) = delete;

    // A copy that lasts as long as the record.
    BSTR Keep(CStringView text) { return m_vecTexts.emplace_back(text).Get(); }

private:
    std::vector<CComBSTR> m_vecTexts;
};

// An event of the general-file manager as its name and subject: "Start a", "Speed a 1024", "Add Game", "AllComplete".
// The names are Start, Stop, Complete, Err, AllComplete, DiskFull, Add, Speed, TotalSpeed, Delete, StatusChange,
// InstallStart, InstallComplete, UninstallComplete and Installing.
std::string DescribeGameEvent(DISPID id, const CEventArguments& arguments);

// One of the manager's task arrays, owned.
using GameListGetter = HRESULT (STDMETHODCALLTYPE IGeneralFileDownloadManager::*)(ULONG*, IGeneralFileDownloader***);
std::vector<CComPtr<IGeneralFileDownloader>> ListGames(IGeneralFileDownloadManager& manager, GameListGetter getter);

// A test of the general-file manager of the real DLL, which is made on first use. Programs that the DLL starts share
// the test's private registry and write to its journal (see host/Programs/Contract.h).
class CGameTest : public CHostTest
{
protected:
    using Task = IGeneralFileDownloader;
    using Texts = std::vector<std::string>;

    CGameTest();
    ~CGameTest() override;

    IGeneralFileDownloadManager& Manager();
    CEventRecorder& Events();

    // As the base's, after letting go of the manager.
    void Unload();
    void Restart();

    // Answers whether a task was created.
    bool Add(const Game& game);
    HRESULT Start(CStringView keyId) { return Manager().StartDownload(CComBSTR(keyId).Get()); }
    HRESULT Pause(CStringView keyId) { return Manager().StopDownload(CComBSTR(keyId).Get()); }
    HRESULT Install(CStringView keyId) { return Manager().InstallDownloader(CComBSTR(keyId).Get()); }
    HRESULT Uninstall(CStringView keyId) { return Manager().UnistGame(CComBSTR(keyId).Get()); }
    HRESULT Delete(CStringView keyId, bool deleteFile = false);
    HRESULT FlagDeleted(CStringView keyId, bool deleteFile = false);
    bool Open(CStringView keyId);

    // Ends the game's live transfer with these bytes, and settles.
    static void Deliver(CStringView keyId, std::string_view bytes);
    static int TransferOf(CStringView keyId) { return host::FindTransfer(ToUtf8(keyId)); }

    // A task that is flagged deleted is found too.
    CComPtr<Task> Find(CStringView keyId);

    // A property of the task; a text comes as UTF-8.
    template <class Value>
    Value Get(CStringView keyId, HRESULT (STDMETHODCALLTYPE Task::*getter)(Value*))
    {
        Value value{};
        const CComPtr<Task> task = Find(keyId);
        EXPECT_TRUE(task && (task.Get()->*getter)(&value) == S_OK) << "Cannot read the task " << ToUtf8(keyId);
        return value;
    }
    std::string Get(CStringView keyId, HRESULT (STDMETHODCALLTYPE Task::*getter)(BSTR*));

    // The status by its name, and then the error if there is one: "PAUSED", "FAILED 0.1002.0 Create Dir Fail". Empty
    // without such a task.
    std::string State(CStringView keyId);

    // The key ids of all tasks, and of the running ones.
    Texts Listed() { return KeyIds(&IGeneralFileDownloadManager::GetDownloadList); }
    Texts Running() { return KeyIds(&IGeneralFileDownloadManager::GetDownloadingList); }
    Texts KeyIds(GameListGetter getter);

    CStringW ListPath() const { return HomePath(LR"(xml\0\PxGeneralFileDownload.xml)"); }
    CStringW InstallerPath(CStringView keyId) const { return HomePath(LR"(games\)").append(keyId) + L".exe"; }

    // The product looks for an installer among all processes by its key id, so a game whose installer really runs needs
    // one that no other test has.
    static CStringW UniqueKeyId(CStringView stem) { return CStringW(stem) + std::to_wstring(GetCurrentProcessId()); }

    // Of the programs that the DLL has started.
    bool IsAnyProgramRunning() const;
    void WaitForPrograms();

    // What the programs have written so far.
    Texts Journal() const;

private:
    CComPtr<IGeneralFileDownloadManager> m_spManager;
    std::optional<CEventRecorder> m_events;
};
