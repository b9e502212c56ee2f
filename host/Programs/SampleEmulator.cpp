// The emulator's installer, Trisk.exe and Lonvar.exe in one; its switches tell it which it is.
//
// As the installer it sets up the folder "emulator" beside itself, with the other two programs and the ERX engine. Its
// game list is empty, so every game needs the VDI engine, unless somebody has put another list there. It downloads
// nothing, but reports as if it did. See Contract.h.

#include "com/Files.h"
#include "com/Registry.h"
#include "host/Programs/Contract.h"
#include "host/Programs/Program.h"
#include "host/Programs/TaskLink.h"

#include <algorithm>

namespace
{
using host::CTaskLink;
using Path = std::filesystem::path;

constexpr wchar_t kVersion[] = L"3.0.0.0";
constexpr uint32_t kComponentSize = 1000;
constexpr uint32_t kApkSize = 4000;
constexpr uint32_t kSpeed = 512;

bool HasSwitch(std::wstring_view name)
{
    return std::find(__wargv, __wargv + __argc, name) != __wargv + __argc;
}

CStringW GetValueOf(std::wstring_view name)
{
    wchar_t** const found = std::find(__wargv, __wargv + __argc, name);
    return found == __wargv + __argc ? nullptr : found[1];
}

CStringW KeyOf(const wchar_t* part)
{
    return CStringW(LR"(SOFTWARE\Harvune\Gamoria\)") + part;
}

void Put(const Path& file, std::string_view bytes = {})
{
    static_cast<void>(WriteWholeFile(file.c_str(), bytes));
}

void Register(const CStringW& key, const Path& folder)
{
    WriteRegistryString(HKEY_LOCAL_MACHINE, key, L"InstallPath", folder.c_str());
    WriteRegistryString(HKEY_LOCAL_MACHINE, key, L"Version", kVersion);
}

void InstallErx(const Path& folder)
{
    constexpr DWORD kDone = 1;
    const CStringW key = KeyOf(L"ERX_Rootfs_0");
    Register(key, folder);
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"InstallDone", REG_DWORD, &kDone, sizeof(kDone));
}

void InstallEmulator(const Path& installerFolder)
{
    const Path folder = installerFolder / L"emulator";
    host::CopyProgramTo(folder / L"Lonvar.exe");
    host::CopyProgramTo(folder / L"Trisk.exe");
    Register(KeyOf(L"UI"), folder);
    Register(KeyOf(L"Lonvar"), folder);
    InstallErx(folder);
}

void InstallEngine(const Path& folder)
{
    if (GetValueOf(L"-engine") == L"erx")
    {
        InstallErx(folder);
        return;
    }

    const bool vdi71 = HasSwitch(L"-vdiver");
    for (const wchar_t* file : {L"Quorvel.exe", L"VmoraSVC.exe", L"android_data_disk.vdi", L"android_sdcard_disk.vdi",
                                L"android_system_disk.vdi", vdi71 ? L"XEM_100.vmora" : L"XEM_0.vmora"})
        Put(folder / file);
    Register(LR"(Software\AndroidVmora)", folder);
    Register(KeyOf(vdi71 ? L"VDI_100" : L"VDI_0"), folder);
}

void DownloadComponents(CTaskLink& task, const Path& folder, void (*install)(const Path&))
{
    task.Send(2025);                  // Running.
    task.Send(2031, 1);               // One component,
    task.Send(2326, kComponentSize);  // of this size,
    task.Send(2026, 500, kSpeed);     // half downloaded,
    task.Send(2027);                  // downloaded.
    if (task.IsCancelled())
        return;
    task.Send(2028);  // Installing.
    install(folder);
    task.Send(2030);
}

void DownloadApk(CTaskLink& task)
{
    task.Send(2125);               // Started.
    task.Send(2330, kApkSize);     // Its size.
    task.Send(2126, 500, kSpeed);  // Half downloaded.
    task.Send(2127, 0, kApkSize);  // Downloaded.
}

void RefreshGameList(CTaskLink& task, const Path& folder)
{
    if (const Path list = folder / L"ErxGame.xml"; !exists(list))
        Put(list, "<games/>");
    task.Send(2428);
}

// It keeps one package at a time.
void InstallApk(CTaskLink& task, const Path& installedList)
{
    task.Send(2128);  // Started.
    task.Send(2129);  // Installing.
    Put(installedList, "<apks><apkinfo name=\"" + ToUtf8(GetValueOf(L"-pkg")) + "\"/></apks>");
    task.Send(2130);
}

void UninstallApk(CTaskLink& task, const Path& installedList)
{
    Put(installedList, "<apks/>");
    task.Send(2132);
}
}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, wchar_t* arguments, int /*show*/)
{
    host::BeginProgram(arguments);
    if (!HasSwitch(L"-msgwnd") || host::GetVariable(host::kHoldVariable) == L"0")
        return EXIT_SUCCESS;

    CTaskLink task(static_cast<HWND>(LongToHandle(_wtol(GetValueOf(L"-msgwnd").c_str()))));
    const Path folder = host::ProgramPath().parent_path();
    const Path installedList = folder / L"vdi-install-apk.xml";
    if (HasSwitch(L"-component"))
        DownloadComponents(task, folder, InstallEngine);
    else if (HasSwitch(L"-install_erx_rootfs"))
        DownloadComponents(task, folder, InstallEmulator);
    else if (HasSwitch(L"-dontinstallapk"))
        DownloadApk(task);
    else if (HasSwitch(L"-pkg"))
        InstallApk(task, installedList);
    else if (HasSwitch(L"-uninstall"))
        UninstallApk(task, installedList);
    else
        RefreshGameList(task, folder);
    return EXIT_SUCCESS;
}
