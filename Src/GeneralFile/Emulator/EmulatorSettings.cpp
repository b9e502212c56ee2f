#include "GeneralFile/Emulator/EmulatorSettings.h"

#include "com/Lifetime.h"
#include "Ostrel/Config.h"

#include <algorithm>

namespace
{
struct SettingName
{
    EmulatorSettings::Setting setting;
    const wchar_t* section;
    const wchar_t* key;
};

constexpr wchar_t kMinverSection[] = L"PhoneGameDownloadMinver";

constexpr SettingName kSettingNames[] = {
    {&EmulatorSettings::m_strLonvarMinver, kMinverSection, L"LonvarMinver"},
    {&EmulatorSettings::m_strUiMinver, kMinverSection, L"UiMinver"},
    {&EmulatorSettings::m_strErxMinver, kMinverSection, L"ErxMinver"},
    {&EmulatorSettings::m_strVdiMinver, kMinverSection, L"VdiMinver"},
    {&EmulatorSettings::m_strVdi71Minver, kMinverSection, L"Vdi71Minver"},
    {&EmulatorSettings::m_strSupplyId, L"PhoneGameSupplyId", L"SupplyId"},
};
}  // namespace

const CStringW& EmulatorSettings::Read(Setting setting)
{
    if (!IsProcessExiting())
    {
        const SettingName& name = *std::ranges::find(kSettingNames, setting, &SettingName::setting);
        this->*setting = GetConfigString(name.section, name.key, EmulatorSettings().*setting, PEMLOX_CONFIG_SERVER);
    }
    return this->*setting;
}
