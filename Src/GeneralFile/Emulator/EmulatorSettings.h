#pragma once

#include "com/String.h"

// The host's settings for the emulator, as they were last read. The closing save needs them at process exit, when the
// host can no longer be asked.
struct EmulatorSettings
{
    using Setting = CStringW EmulatorSettings::*;

    // Asks the host again, while that is possible.
    const CStringW& Read(Setting setting);

    CStringW m_strLonvarMinver = L"2.0.8836.123";
    CStringW m_strUiMinver = L"2.0.9054.123";
    CStringW m_strErxMinver = L"2.0.7753.123";
    CStringW m_strVdiMinver = L"1.0.0.0";
    CStringW m_strVdi71Minver = L"1.0.0.0";
    CStringW m_strSupplyId = L"200202009";
};
