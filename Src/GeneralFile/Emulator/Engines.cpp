#include "GeneralFile/Emulator/Engines.h"

#include <algorithm>

namespace
{
// The double blanks are part of the command lines.
constexpr Engine kEngines[] = {
    {
        .type = TYPE_ENGINE_ERX,
        .key = kErxKey,
        .minimumVersion = &EmulatorSettings::m_strErxMinver,
        .isPresent = IsErxEnginePresent,
        .guard = &EmulatorGuards::m_dwErxEngineProcessId,
        .waitTimer = &TimerIds::m_lErxEngineWaitTimer,
        .upgradeCommand = L"-from PEMLOX -component -msgwnd %ld -update -no_install_vdi -no_install_vbox "
                          L"-install_erx_rootfs -aeparam  -engine erx -aeparamend",
        .installCommand = L"-from PEMLOX -component -msgwnd %ld -noupdate -no_install_vdi -no_install_vbox "
                          L"-install_erx_rootfs -aeparam  -engine erx -aeparamend",
        .checkLine = L"[%s] Check TYPE_ENGINE_ERX, dwProcessId=%ld",
        .runningLine = L"[%s] ErxProcessRunning",
        .upgradeLine = L"[%s] Need Update Erx Engine, dwProcessId=%ld",
        .installLine = L"[%s] Need Install Erx Engine, dwProcessId=%ld",
    },
    {
        .type = TYPE_ENGINE_VDI71,
        .key = kVdi71Key,
        .minimumVersion = &EmulatorSettings::m_strVdi71Minver,
        .isPresent = IsVdi71EnginePresent,
        .guard = &EmulatorGuards::m_dwVdi71EngineProcessId,
        .waitTimer = &TimerIds::m_lVdi71EngineWaitTimer,
        .upgradeCommand = L"-from PEMLOX -component -msgwnd %ld -update -no_install_vdi -vdiver 4.4 -aeparam  -engine "
                          L"vdi -aeparamend",
        .installCommand = L"-from PEMLOX -component -msgwnd %ld -noupdate -no_install_vdi -vdiver 4.4 "
                          L"-aeparam  -engine vdi -aeparamend",
        .checkLine = L"[%s] Check TYPE_ENGINE_VDI71, dwProcessId=%ld",
        .runningLine = L"[%s] Vdi71ProcessRunning",
        .upgradeLine = L"[%s] Need Update Vdi71 Engine, dwProcessId=%ld",
        .installLine = L"[%s] Need Install Vdi71 Engine, dwProcessId=%ld",
    },
    {
        .type = TYPE_ENGINE_VDI,
        .key = kVdiKey,
        .minimumVersion = &EmulatorSettings::m_strVdiMinver,
        .isPresent = IsVdiEnginePresent,
        .guard = &EmulatorGuards::m_dwVdiEngineProcessId,
        .waitTimer = &TimerIds::m_lVdiEngineWaitTimer,
        .upgradeCommand = L"-from PEMLOX -component -msgwnd %ld -update  -aeparam  -engine vdi -aeparamend",
        .installCommand = L"-from PEMLOX -component -msgwnd %ld -noupdate  -aeparam  -engine vdi -aeparamend",
        .checkLine = L"[%s] Check TYPE_ENGINE_VDI, dwProcessId=%ld",
        .runningLine = L"[%s] VdiProcessRunning",
        .upgradeLine = L"[%s] Need Update Vdi Engine, dwProcessId=%ld",
        .installLine = L"[%s] Need Install Vdi Engine, dwProcessId=%ld",
    },
};
}  // namespace

const Engine* FindEngine(EngineType type)
{
    const auto* engine = std::ranges::find(kEngines, type, &Engine::type);
    return engine == std::end(kEngines) ? nullptr : engine;
}
