#pragma once

#include "com/Windows.h"

// The host's ids of a mobile game's timers; 0 while one is not running.
struct TimerIds
{
    ULONG m_lDownloaderWaitTimer = 0;
    ULONG m_lTickTimer = 0;
    ULONG m_lComponentDlAndInstallUacCheckTimer = 0;
    ULONG m_lApkDlUacCheckTimer = 0;
    ULONG m_lInstallTimeoutCheckTimer = 0;
    ULONG m_lErxEngineWaitTimer = 0;
    ULONG m_lVdiEngineWaitTimer = 0;
    ULONG m_lVdi71EngineWaitTimer = 0;
    ULONG m_lErxXmlWaitTimer = 0;
    ULONG m_lErxXmlUacCheckTimer = 0;
};

using TimerName = ULONG TimerIds::*;
