#include "GeneralFile/Emulator/Probes.h"

#include "com/Files.h"
#include "com/Registry.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace
{
constexpr uint64_t kVersionRadix = 100000;
constexpr char kApkElement[] = "apkinfo";

std::optional<CStringW> ReadInstallPath(const wchar_t* key)
{
    return ReadRegistryString(HKEY_LOCAL_MACHINE, key, L"InstallPath");
}

std::optional<CStringW> ReadVersion(const wchar_t* key)
{
    return ReadRegistryString(HKEY_LOCAL_MACHINE, key, L"Version");
}

bool IsErxInstallDone()
{
    return ReadRegistryDword(HKEY_LOCAL_MACHINE, kErxKey, L"InstallDone").value_or(0) != 0;
}

CStringW GetInstalledPath(const wchar_t* key, const wchar_t* file)
{
    const CStringW folder = ReadInstallPath(key).value_or(L"");
    if (!IsDirectory(folder))
        return {};
    return folder + (folder.ends_with(L'\\') ? L"" : L"\\") + file;
}

bool HasVersionAndFiles(const wchar_t* key, std::initializer_list<const wchar_t*> files)
{
    return ReadVersion(key) &&
           std::ranges::all_of(files, [&](const wchar_t* file) { return IsFile(GetInstalledPath(key, file)); });
}

bool IsImagePresent(const wchar_t* key, const wchar_t* machineFile)
{
    return HasVersionAndFiles(kVirtualMachineKey, {L"Quorvel.exe", L"VmoraSVC.exe"}) &&
           HasVersionAndFiles(
               key, {L"android_data_disk.vdi", L"android_sdcard_disk.vdi", L"android_system_disk.vdi", machineFile});
}

bool IsPackageListed(const CStringW& listPath, const char* elementName, CStringView package)
{
    const std::optional<std::string> bytes = package.empty() ? std::nullopt : ReadWholeFile(listPath);
    tinyxml2::XMLDocument list;
    if (!bytes || list.Parse(bytes->data(), bytes->size()) != tinyxml2::XML_SUCCESS || !list.RootElement())
        return false;

    for (const auto* element = list.RootElement()->FirstChildElement(elementName); element;
         element = element->NextSiblingElement(elementName))
    {
        if (EqualsIgnoreCase(FromUtf8(element->Attribute("name")), package))
            return true;
    }
    return false;
}
}  // namespace

int64_t VersionToNumber(CStringView version)
{
    CStringW text(version);
    if (std::ranges::count(text, L'.') == 2)
        text += L".0";
    if (std::ranges::count(text, L'.') != 3)
        return 0;

    int64_t parts[4] = {};
    _snwscanf(text.c_str(), text.size(), L"%I64d.%I64d.%I64d.%I64d", &parts[0], &parts[1], &parts[2], &parts[3]);
    uint64_t number = 0;  // Unsigned, so that absurd parts only wrap.
    for (const int64_t part : parts)
        number = number * kVersionRadix + static_cast<uint64_t>(part);
    return static_cast<int64_t>(number);
}

bool IsOutdated(const wchar_t* key, CStringView minimumVersion)
{
    const CStringW version = ReadVersion(key).value_or(L"");
    return !version.empty() && VersionToNumber(version) < VersionToNumber(minimumVersion);
}

bool IsEmulatorPresent()
{
    const auto hasPath = [](const wchar_t* key) { return !ReadInstallPath(key).value_or(L"").empty(); };
    return IsErxInstallDone() && hasPath(kLonvarKey) && hasPath(kUiKey);
}

bool IsErxEnginePresent()
{
    return ReadInstallPath(kErxKey) && IsErxInstallDone();
}

bool IsVdiEnginePresent()
{
    return IsImagePresent(kVdiKey, L"XEM_0.vmora");
}

bool IsVdi71EnginePresent()
{
    return IsImagePresent(kVdi71Key, L"XEM_100.vmora");
}

CStringW GetLonvarInstallPath(const wchar_t* file)
{
    return GetInstalledPath(kLonvarKey, file);
}

EngineType GetGameEngineType(CStringView package)
{
    const CStringW gameList = GetLonvarInstallPath(L"ErxGame.xml");
    if (!IsFile(gameList))
        return TYPE_ENGINE_NONE;
    if (IsPackageListed(gameList, "game", package))
        return TYPE_ENGINE_ERX;
    return IsPackageListed(gameList, "vdi_game_71", package) ? TYPE_ENGINE_VDI71 : TYPE_ENGINE_VDI;
}

bool IsApkListedInstalled(CStringView package)
{
    constexpr const wchar_t* kLists[] = {L"vdi-install-apk.xml", L"vdi-install-apk-100.xml", L"erx-install-apk.xml"};
    return std::ranges::any_of(kLists, [&](const wchar_t* list) {
        return IsPackageListed(GetInstalledPath(kUiKey, list), kApkElement, package);
    });
}

bool IsApkListedDownloading(CStringView package)
{
    return IsPackageListed(GetLonvarInstallPath(L"downloading-apk.xml"), kApkElement, package);
}
