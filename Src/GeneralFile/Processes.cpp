#include "GeneralFile/Processes.h"

#include "com/ClassFactory.h"
#include "com/Handle.h"
#include "PemloxBase/System.h"

#include <shellapi.h>
#include <tlhelp32.h>

#include <array>
#include <vector>

namespace
{
constexpr DWORD kVistaMajorVersion = 6;

std::optional<DWORD> ReadKernelMajorVersion()
{
    std::array<wchar_t, MAX_PATH> folder{};
    GetSystemDirectoryW(folder.data(), MAX_PATH);
    const CStringW kernel = CStringW(folder.data()) + L"\\ntoskrnl.exe";

    const DWORD size = GetFileVersionInfoSizeW(kernel.c_str(), nullptr);
    std::vector<std::byte> resource(size);
    void* fixed = nullptr;
    UINT length = 0;
    if (size == 0 || !GetFileVersionInfoW(kernel.c_str(), 0, size, resource.data()) ||
        !VerQueryValueW(resource.data(), L"\\", &fixed, &length) || length < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    return HIWORD(static_cast<const VS_FIXEDFILEINFO*>(fixed)->dwFileVersionMS);
}

// A compatibility setting can change the answer of RtlGetVersion, but not those that replace it here.
std::optional<DWORD> ReadMajorVersion()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto getVersion = GetExport<LONG WINAPI(OSVERSIONINFOW*)>(ntdll, "RtlGetVersion");
    if (!getVersion)
        return std::nullopt;
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    getVersion(&version);

    const auto getNumbers = GetExport<void WINAPI(DWORD*, DWORD*, DWORD*)>(ntdll, "RtlGetNtVersionNumbers");
    if (!getNumbers)
        return ReadKernelMajorVersion().value_or(version.dwMajorVersion);
    getNumbers(&version.dwMajorVersion, &version.dwMinorVersion, &version.dwBuildNumber);
    return version.dwMajorVersion;
}

bool IsAnyProcess(const auto& matches)
{
    const UniqueHandle snapshot = AdoptHandle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W process{};
    process.dwSize = sizeof(process);
    for (bool found = snapshot && Process32FirstW(snapshot.get(), &process); found;
         found = Process32NextW(snapshot.get(), &process))
    {
        if (matches(process))
            return true;
    }
    return false;
}
}  // namespace

std::optional<DWORD> LaunchProgram(CStringView file, CStringView parameters, CStringView folder)
{
    // Copies, as a task's own texts can change while the shell pumps messages.
    const CStringW ownFile(file);
    const CStringW ownParameters(parameters);
    const CStringW ownFolder(folder);

    SHELLEXECUTEINFOW launch{};
    launch.cbSize = sizeof(launch);
    // The shell's own error box would block the host's main thread. The elevation prompt still appears.
    launch.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    launch.lpVerb = IsVistaOrLater() && base::IsEnableUAC() ? L"runas" : L"open";
    launch.lpFile = ownFile.c_str();
    launch.lpParameters = ownParameters.c_str();
    launch.lpDirectory = ownFolder.c_str();
    launch.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&launch))
        return std::nullopt;

    const UniqueHandle process(launch.hProcess);
    return process ? GetProcessId(process.get()) : 0;
}

bool IsVistaOrLater()
{
    static std::optional<DWORD> majorVersion;
    if (!majorVersion)
        majorVersion = ReadMajorVersion();
    return majorVersion >= kVistaMajorVersion;
}

bool IsProcessRunning(CStringView name)
{
    return !name.empty() &&
           IsAnyProcess([&](const PROCESSENTRY32W& process) { return EqualsIgnoreCase(process.szExeFile, name); });
}

bool IsProcessRunning(DWORD processId)
{
    return processId != 0 &&
           IsAnyProcess([&](const PROCESSENTRY32W& process) { return process.th32ProcessID == processId; });
}
