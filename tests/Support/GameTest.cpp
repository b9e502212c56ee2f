#include "Support/GameTest.h"

#include "com/Files.h"
#include "host/Programs/Contract.h"
#include "host/StatusNames.h"

#include <tlhelp32.h>

#include <memory>
#include <span>
#include <sstream>

namespace
{
constexpr wchar_t kJournalFile[] = L"journal.txt";

// By DISPID, and by status.
constexpr const char* kEventNames[] = {"0",
                                       "Start",
                                       "Stop",
                                       "Complete",
                                       "Err",
                                       "AllComplete",
                                       "DiskFull",
                                       "Add",
                                       "Speed",
                                       "TotalSpeed",
                                       "Delete",
                                       "StatusChange",
                                       "InstallStart",
                                       "13",
                                       "InstallComplete",
                                       "UninstallComplete",
                                       "Installing"};

constexpr DISPID kSpeedEvent = 8;
constexpr DISPID kTotalSpeedEvent = 9;

std::string KeyIdOf(IGeneralFileDownloader& task)
{
    CComBSTR keyId;
    task.get_KeyId(keyId.Put());
    return ToUtf8(keyId);
}

bool IsProgramBelow(DWORD processId, const CStringW& folder)
{
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    wchar_t path[MAX_PATH] = {};
    DWORD length = MAX_PATH;
    return process && QueryFullProcessImageNameW(process.get(), 0, path, &length) &&
           ToLower(path).starts_with(ToLower(folder));
}

bool IsAnyChildBelow(const CStringW& folder)
{
    const UniqueHandle snapshot = AdoptHandle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W process{};
    process.dwSize = sizeof(process);
    for (bool found = Process32FirstW(snapshot.get(), &process); found;
         found = Process32NextW(snapshot.get(), &process))
    {
        if (process.th32ParentProcessID == GetCurrentProcessId() && IsProgramBelow(process.th32ProcessID, folder))
            return true;
    }
    return false;
}
}  // namespace

CGameRecord::CGameRecord(const Game& game) : tagFILE_DOWN_TASK{}
{
    strKeyId = Keep(game.keyId);
    strFileUrl = Keep(game.url);
    strSuffixName = Keep(L"exe");
    strShowFileName = Keep(game.name);
    strFileMd5 = Keep(game.md5);
    strExistRegRootKey = strOpenRegRootKey = Keep(L"HKCU");
    strExistRegSubKey = strOpenRegSubKey = Keep(host::kSampleGamesKey + game.keyId);
    strExistRegKeyName = strOpenRegKeyName = Keep(host::kSampleGameValue);
    strOpenAppendPath = Keep(host::kSampleGameProgram);
    strGamePackageName = Keep(game.package);
    uFileDownloadType = game.type;
    strExt1 = Keep(game.arguments);
}

std::string DescribeGameEvent(DISPID id, const CEventArguments& arguments)
{
    std::string text = std::span(kEventNames)[id];
    if (const auto task = CComPtr(arguments.Get<IDispatch*>(0)).As<IGeneralFileDownloader>())
        text += ' ' + KeyIdOf(*task);
    else if (const BSTR name = arguments.Get<BSTR>(0))
        text += ' ' + ToUtf8(name);

    if (id == kSpeedEvent || id == kTotalSpeedEvent)
        text += ' ' + std::to_string(arguments.Get<ULONG>(id == kSpeedEvent ? 1 : 0));
    return text;
}

std::vector<CComPtr<IGeneralFileDownloader>> ListGames(IGeneralFileDownloadManager& manager, GameListGetter getter)
{
    ULONG count = 0;
    IGeneralFileDownloader** elements = nullptr;
    EXPECT_HRESULT_SUCCEEDED((manager.*getter)(&count, &elements));
    const std::unique_ptr<IGeneralFileDownloader*[]> array(elements);

    std::vector<CComPtr<IGeneralFileDownloader>> tasks(count);
    for (ULONG i = 0; i < count; ++i)
        tasks[i].Attach(array[i]);
    return tasks;
}

CGameTest::CGameTest()
{
    SetEnvironmentVariableW(host::kJournalVariable, HomePath(kJournalFile).c_str());
    SetEnvironmentVariableW(host::kHoldVariable, nullptr);
}

CGameTest::~CGameTest()
{
    Unload();
    WaitForPrograms();
}

IGeneralFileDownloadManager& CGameTest::Manager()
{
    if (!m_spManager)
    {
        m_spManager = Create<IGeneralFileDownloadManager>(CLSID_GeneralFileDownloadManager);
        m_events.emplace(m_spManager.Get(), DIID__IGeneralFileDownloadManagerEvents, DescribeGameEvent);
    }
    return *m_spManager;
}

CEventRecorder& CGameTest::Events()
{
    Manager();
    return *m_events;
}

void CGameTest::Unload()
{
    m_events.reset();
    m_spManager.Reset();
    CHostTest::Unload();
}

void CGameTest::Restart()
{
    Unload();
    Manager();
}

bool CGameTest::Add(const Game& game)
{
    CGameRecord record(game);
    long created = FALSE;
    EXPECT_EQ(Manager().AddTask(&record, &created), S_OK);
    return created;
}

HRESULT CGameTest::Delete(CStringView keyId, bool deleteFile)
{
    return Manager().DeleteDownload(CComBSTR(keyId).Get(), deleteFile, FALSE);
}

HRESULT CGameTest::FlagDeleted(CStringView keyId, bool deleteFile)
{
    return Manager().DeleteDownload(CComBSTR(keyId).Get(), deleteFile, TRUE);
}

bool CGameTest::Open(CStringView keyId)
{
    long opened = FALSE;
    EXPECT_EQ(Manager().OpenDownloader(CComBSTR(keyId).Get(), &opened), S_OK);
    return opened;
}

void CGameTest::Deliver(CStringView keyId, std::string_view bytes)
{
    const int transfer = TransferOf(keyId);
    ASSERT_NE(transfer, 0) << "There is no transfer of " << ToUtf8(keyId);
    host::DeliverTransfer(transfer, bytes);
    Settle();
}

CComPtr<IGeneralFileDownloader> CGameTest::Find(CStringView keyId)
{
    CComPtr<Task> task;
    Manager().GetFileDownloadByKeyid(CComBSTR(keyId).Get(), TRUE, task.Put());
    return task;
}

std::string CGameTest::Get(CStringView keyId, HRESULT (STDMETHODCALLTYPE Task::*getter)(BSTR*))
{
    CComBSTR text;
    text.Attach(Get<BSTR>(keyId, getter));
    return ToUtf8(text);
}

std::string CGameTest::State(CStringView keyId)
{
    if (!Find(keyId))
        return {};
    const std::string status(StatusName(Get(keyId, &Task::get_DownloadStatus)));
    const std::string code = Get(keyId, &Task::get_DownloadErrorCodeStr);
    return code == "0.0.0" ? status : status + ' ' + code + ' ' + Get(keyId, &Task::get_DownloadErrMsg);
}

CGameTest::Texts CGameTest::KeyIds(GameListGetter getter)
{
    Texts keyIds;
    for (const CComPtr<Task>& task : ListGames(Manager(), getter))
        keyIds.push_back(KeyIdOf(*task));
    return keyIds;
}

bool CGameTest::IsAnyProgramRunning() const
{
    return IsAnyChildBelow(HomePath());
}

void CGameTest::WaitForPrograms()
{
    PumpUntil([this] { return !IsAnyProgramRunning(); });
}

CGameTest::Texts CGameTest::Journal() const
{
    std::istringstream text(ReadWholeFile(HomePath(kJournalFile)).value_or(""));
    Texts lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}
