#pragma once

#include "com/String.h"

#include <cstdint>

// What the registry and the emulator's own files say about it. Whatever cannot be read counts as not installed, not
// listed and not out of date.

// The keys of its parts, below HKEY_LOCAL_MACHINE.
inline constexpr wchar_t kUiKey[] = LR"(SOFTWARE\Harvune\Gamoria\UI)";
inline constexpr wchar_t kLonvarKey[] = LR"(SOFTWARE\Harvune\Gamoria\Lonvar)";
inline constexpr wchar_t kErxKey[] = LR"(SOFTWARE\Harvune\Gamoria\ERX_Rootfs_0)";
inline constexpr wchar_t kVdiKey[] = LR"(SOFTWARE\Harvune\Gamoria\VDI_0)";
inline constexpr wchar_t kVdi71Key[] = LR"(SOFTWARE\Harvune\Gamoria\VDI_100)";
inline constexpr wchar_t kVirtualMachineKey[] = LR"(Software\AndroidVmora)";

// The app market and the downloader of packages and components.
inline constexpr wchar_t kLonvarProgram[] = L"Lonvar.exe";
inline constexpr wchar_t kTriskProgram[] = L"Trisk.exe";

enum EngineType
{
    TYPE_ENGINE_NONE = 0,
    TYPE_ENGINE_ERX = 1,
    TYPE_ENGINE_VDI71 = 2,
    TYPE_ENGINE_VDI = 3,
};

// A number that orders versions of three or four parts; 0 for any other text.
int64_t VersionToNumber(CStringView version);

// A part that states no version is not outdated.
bool IsOutdated(const wchar_t* key, CStringView minimumVersion);

// The ERX engine, the app market and the UI are all there, in whatever version.
bool IsEmulatorPresent();

bool IsErxEnginePresent();
bool IsVdiEnginePresent();
bool IsVdi71EnginePresent();

// The path of a file in the app market's folder, which may be missing. Empty without the folder, never a bare name.
CStringW GetLonvarInstallPath(const wchar_t* file);

// None without the app market's game list.
EngineType GetGameEngineType(CStringView package);

bool IsApkListedInstalled(CStringView package);
bool IsApkListedDownloading(CStringView package);
