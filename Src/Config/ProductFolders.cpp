#include "Config/ProductFolders.h"

#include "PemloxBase/Paths.h"

#include <shlobj.h>

#include <algorithm>
#include <array>

namespace
{
CStringW EnsureFolder(CStringW path)
{
    NormalizeDirPath(path);
    if (IsDirectory(path))
        return path;
    for (size_t end = path.find(L'\\'); end != CStringW::npos; end = path.find(L'\\', end + 1))
        CreateDirectoryW(path.substr(0, end).c_str(), nullptr);
    return path;
}

CStringW GetCachedFilePath(const wchar_t* stem, HostProcessKind kind)
{
    const wchar_t* variant = L"";
    if (kind == HostProcessKind::VideoManager)
        variant = L"_vm";
    else if (kind == HostProcessKind::BackgroundService)
        variant = L"_background";

    const CStringW folder = GetProductDataDir();
    return folder.empty() ? std::wstring() : folder + stem + variant + L".json";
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
    return GetCachedFilePath(L"config2", kind);
}

CStringW GetToggleFilePath(HostProcessKind kind)
{
    return GetCachedFilePath(L"toggle2", kind);
}
