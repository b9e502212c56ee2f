#include "com/Files.h"
#include "com/Md5.h"
#include "Faults/Image.h"
#include "Support/GameTest.h"
#include "Support/VideoTest.h"

#include <atomic>

namespace
{
UniqueHandle g_occupant;

// An installer may fail to open for another reason than a program that has it open, and a program may have locked a
// range of it, so that a read fails. These stand in for both, for the file whose name ends with g_hindered: Wine locks
// no range for a reader.
CStringW g_hindered;
std::atomic<DWORD> g_openError = ERROR_SUCCESS;
std::atomic<DWORD> g_readError = ERROR_SUCCESS;

bool IsHindered(std::wstring_view path)
{
    return !g_hindered.empty() && path.ends_with(g_hindered);
}

HANDLE WINAPI OpenUnlessDenied(const wchar_t* path, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
                               DWORD disposition, DWORD flags, HANDLE model)
{
    if (g_openError != ERROR_SUCCESS && IsHindered(path))
    {
        SetLastError(g_openError);
        return INVALID_HANDLE_VALUE;
    }
    return CreateFileW(path, access, share, security, disposition, flags, model);
}

BOOL WINAPI ReadUnlessLocked(HANDLE file, void* buffer, DWORD size, DWORD* count, OVERLAPPED* overlapped)
{
    wchar_t path[MAX_PATH] = {};
    if (g_readError != ERROR_SUCCESS && GetFinalPathNameByHandleW(file, path, MAX_PATH, 0) < MAX_PATH &&
        IsHindered(path))
    {
        SetLastError(g_readError);
        return FALSE;
    }
    return ReadFile(file, buffer, size, count, overlapped);
}

// The other program lets go of the file when the DLL first waits for it, so nothing depends on timing.
void WINAPI LetGoInsteadOfSleeping(DWORD /*milliseconds*/)
{
    g_occupant.reset();
}

using BusyList = CVideoTest;

TEST_F(BusyList, IsSavedOnceTheOtherProgramLetsGo)
{
    PutList(ListItem("a"));
    Delete("a");
    Settle();
    RedirectImport(Module(), "Sleep", LetGoInsteadOfSleeping);
    g_occupant = AdoptHandle(CreateFileW(ListPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(g_occupant);

    EXPECT_EQ(Manager().SaveDownloadList(), S_OK);
    g_occupant.reset();
    EXPECT_THAT(ContentOf(ListPath()), testing::Not(testing::HasSubstr("<item")));
}

using BusyInstaller = CGameTest;

TEST_F(BusyInstaller, IsCheckedOnceTheOtherProgramLetsGo)
{
    const std::string installer = ContentOf(BuiltFile(L"SampleInstaller.exe"));
    const CStringW keyId = UniqueKeyId(L"pc");
    Add({.keyId = keyId, .md5 = FromUtf8(Md5Of(installer))});
    Deliver(keyId, installer);
    RedirectImport(Module(), "Sleep", LetGoInsteadOfSleeping);
    g_occupant =
        AdoptHandle(CreateFileW(InstallerPath(keyId).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(g_occupant);

    Install(keyId);
    Settle();
    EXPECT_EQ(State(keyId), "INSTALLING");
}

// Only a whole read whose MD5 differs tells of a wrong file.
TEST_F(BusyInstaller, IsKeptWhenItCannotBeOpenedOrRead)
{
    const std::string installer = ContentOf(BuiltFile(L"SampleInstaller.exe"));
    const CStringW md5 = FromUtf8(Md5Of(installer));
    const std::pair<std::function<void(const CStringW&)>, const char*> roads[] = {
        {[&](const CStringW& keyId) { Add({.keyId = keyId, .md5 = md5}), Deliver(keyId, installer), Install(keyId); },
         "COMPLETED"},
        {[&](const CStringW& keyId) {
             Game game = MobileGame(keyId);
             game.md5 = md5;
             Add(game), Deliver(keyId, installer);
         },
         "FAILED 1000.5008.0 P2P ERROR"},
    };
    const std::pair<std::atomic<DWORD>*, DWORD> hindrances[] = {
        {&g_openError, ERROR_TOO_MANY_OPEN_FILES},
        {&g_readError, ERROR_LOCK_VIOLATION},
    };
    RedirectImport(Module(), "CreateFileW", OpenUnlessDenied);
    RedirectImport(Module(), "ReadFile", ReadUnlessLocked);

    int games = 0;
    for (const auto& [error, code] : hindrances)
    {
        for (const auto& [road, state] : roads)
        {
            SCOPED_TRACE(testing::Message() << state << " after error " << code);
            const CStringW keyId = UniqueKeyId(L"game") + std::to_wstring(++games);
            g_hindered = L'\\' + keyId + L".exe";
            *error = code;
            road(keyId);
            Settle();
            *error = ERROR_SUCCESS;
            EXPECT_EQ(State(keyId), state);
            EXPECT_TRUE(IsFile(InstallerPath(keyId)));
            EXPECT_THAT(host::LoggedLines("cannot be checked"), testing::SizeIs(games));
        }
    }
}
}  // namespace
