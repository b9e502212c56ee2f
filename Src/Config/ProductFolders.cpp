#include "Config/ProductFolders.h"

#include "PemloxBase/Paths.h"

#include <shlobj.h>

#include <algorithm>
#include <array>

namespace
{
struct CachedFiles
{
    const wchar_t* config;
    const wchar_t* toggles;
};

// In the order of HostProcessKind.
constexpr CachedFiles kCachedFiles[] = {
    {L"config2.json", L"toggle2.json"},
    {L"config2_vm.json", L"toggle2_vm.json"},
    {L"config2_background.json", L"toggle2_background.json"},
};

CStringW EnsureFolder(CStringW path)
{
    NormalizeDirPath(path);
    if (IsDirectory(path))
        return path;
    for (size_t end = path.find(L'\\'); end != CStringW::npos; end = path.find(L'\\', end + 1))
        CreateDirectoryW(path.substr(0, end).c_str(), nullptr);
    return path;
}

CStringW InProductDataDir(const wchar_t* name)
{
    const CStringW folder = GetProductDataDir();
    return folder.empty() ? std::wstring() : folder + name;
}
}  // namespace

HostProcessKind GetHostProcessKind(const CStringW& executable)
{
    const CStringW name = base::GetFileNameOfPath(executable);
    if (EqualsIgnoreCase(name, L"Pravel.exe"))
        return HostProcessKind::VideoManager;
    if (EqualsIgnoreCase(name, L"pemloxservice.exe"))
        return HostProcessKind::BackgroundService;
    return HostProcessKind::Other;
}

void NormalizeDirPath(CStringW& path)
{
    std::ranges::replace(path, L'/', L'\\');
    path += L'\\';
    const auto bothSeparators = [](wchar_t left, wchar_t right) { return left == L'\\' && right == L'\\'; };
    path.erase(std::unique(path.begin() + 1, path.end(), bothSeparators), path.end());
}

CStringW GetAppDataDir()
{
    std::array<wchar_t, MAX_PATH> path{};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path.data())))
        return {};
    return EnsureFolder(path.data());
}

CStringW GetProductDataDir()
{
    const CStringW appData = GetAppDataDir();
    return appData.empty() ? appData : EnsureFolder(appData + L"Harvune\\Pemlox\\");
}

CStringW GetRemoteConfigFilePath(HostProcessKind kind)
{
    return InProductDataDir(kCachedFiles[static_cast<size_t>(kind)].config);
}

CStringW GetToggleFilePath(HostProcessKind kind)
{
    return InProductDataDir(kCachedFiles[static_cast<size_t>(kind)].toggles);
}
