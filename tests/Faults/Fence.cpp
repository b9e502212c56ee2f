#include "Faults/Fence.h"

#include "com/Files.h"
#include "Faults/Image.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <algorithm>

namespace
{
// The files with an ending lie in a folder of the home, or up to `depth` levels below it.
struct Place
{
    std::wstring_view ending;
    std::wstring_view folder;
    int depth = 0;
};

constexpr Place kPlaces[] = {
    {L".xml", LR"(xml\0\)"},
    {L".tmp", LR"(xml\0\)"},
    {L".bad", LR"(xml\0\)"},
    {L".info", LR"(xml\0\vinfo\)"},
    {L".pxv", LR"(downloads\)", 1},
    {L".url", LR"(downloads\)", 1},
    {L".exe", LR"(games\)"},
    {L".exe", LR"(emulator\)"},
    {L"", LR"(cache\)", 1},
    {L"", LR"(Log\)"},
    {L"", LR"(AppData\Harvune\Pemlox\)"},
};

CFence* g_pFence = nullptr;

bool IsFolderOf(const Place& place, std::wstring_view folder)
{
    return folder.starts_with(place.folder) &&
           std::ranges::count(folder.substr(place.folder.size()), L'\\') <= place.depth;
}

template <class Result = BOOL>
Result Deny(Result result = FALSE)
{
    SetLastError(ERROR_WRITE_PROTECT);
    return result;
}

HANDLE WINAPI FencedCreateFile(LPCWSTR path, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
                               DWORD disposition, DWORD flags, HANDLE model)
{
    if ((access != GENERIC_READ || disposition != OPEN_EXISTING) && !g_pFence->AdmitsFile(path))
        return Deny(INVALID_HANDLE_VALUE);
    return CreateFileW(path, access, share, security, disposition, flags, model);
}

BOOL WINAPI FencedDeleteFile(LPCWSTR path)
{
    return g_pFence->AdmitsFile(path) ? DeleteFileW(path) : Deny();
}

BOOL WINAPI FencedMoveFile(LPCWSTR source, LPCWSTR target, DWORD flags)
{
    return g_pFence->AdmitsFile(source) && g_pFence->AdmitsFile(target) ? MoveFileExW(source, target, flags) : Deny();
}

// Whoever makes a folder tries all of its parents first.
BOOL WINAPI FencedCreateDirectory(LPCWSTR path, SECURITY_ATTRIBUTES* security)
{
    return IsDirectory(path) || g_pFence->AdmitsFolder(path) ? CreateDirectoryW(path, security) : Deny();
}

BOOL WINAPI FencedRemoveDirectory(LPCWSTR path)
{
    return g_pFence->AdmitsFolder(path) ? RemoveDirectoryW(path) : Deny();
}

BOOL WINAPI FencedShellExecute(SHELLEXECUTEINFOW* launch)
{
    launch->hProcess = nullptr;
    return g_pFence->Launch(launch->lpFile, launch->lpParameters) ? TRUE : Deny();
}
}  // namespace

CFence::CFence(CStringW home) : m_strHome(std::move(home))
{
    g_pFence = this;
}

CFence::~CFence()
{
    if (const HMODULE base = GetModuleHandleW(L"PemloxBase.dll"))
        RedirectImport(base, "CreateDirectoryW", CreateDirectoryW);
    g_pFence = nullptr;
}

void CFence::Enclose(HMODULE product)
{
    RedirectImport(product, "CreateFileW", FencedCreateFile);
    RedirectImport(product, "DeleteFileW", FencedDeleteFile);
    RedirectImport(product, "MoveFileExW", FencedMoveFile);
    RedirectImport(product, "CreateDirectoryW", FencedCreateDirectory);
    RedirectImport(product, "RemoveDirectoryW", FencedRemoveDirectory);
    RedirectImport(product, "ShellExecuteExW", FencedShellExecute);
    RedirectImport(GetModuleHandleW(L"PemloxBase.dll"), "CreateDirectoryW", FencedCreateDirectory);
}

void CFence::Excuse(const CStringW& path)
{
    const std::lock_guard lock(m_mutex);
    m_setExcused.insert({path, GetFolderOf(path)});
}

bool CFence::AdmitsFile(const CStringW& path)
{
    const CStringW file = RelativeToHome(path);
    const auto holdsFile = [&](const Place& place) {
        return file.ends_with(place.ending) && IsFolderOf(place, GetFolderOf(file));
    };
    return std::ranges::any_of(kPlaces, holdsFile) || Refuse(path);
}

bool CFence::AdmitsFolder(const CStringW& path)
{
    CStringW folder = RelativeToHome(path);
    if (!folder.ends_with(L'\\'))
        folder += L'\\';
    const auto leadsThere = [&](const Place& place) {
        return place.folder.starts_with(folder) || IsFolderOf(place, folder);
    };
    return std::ranges::any_of(kPlaces, leadsThere) || Refuse(path);
}

bool CFence::Launch(const CStringW& file, const CStringW& parameters)
{
    return AdmitsFile(file) && (!m_launcher || m_launcher(file, parameters));
}

// As Windows would resolve it; empty for a path outside the home.
CStringW CFence::RelativeToHome(const CStringW& path) const
{
    std::wstring full(GetFullPathNameW(path.c_str(), 0, nullptr, nullptr), L'\0');
    full.resize(GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    return full.starts_with(m_strHome) ? full.substr(m_strHome.size()) : L"";
}

// An empty path names nothing.
bool CFence::Refuse(const CStringW& path)
{
    const std::lock_guard lock(m_mutex);
    EXPECT_TRUE(path.empty() || m_setExcused.contains(path)) << "This is outside its folder: " << ToUtf8(path);
    return false;
}
