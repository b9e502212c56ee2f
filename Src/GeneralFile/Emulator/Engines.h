#pragma once

#include "GeneralFile/Emulator/EmulatorSettings.h"
#include "GeneralFile/Emulator/Probes.h"
#include "GeneralFile/Emulator/TimerIds.h"

// The installers that any task started last. A task waits while one of them runs, so that none runs twice at a time.
// They are never cleared: a process that has ended no longer blocks.
struct EmulatorGuards
{
    CStringW m_strCurDownloaderName;
    DWORD m_dwErxEngineProcessId = 0;
    DWORD m_dwVdiEngineProcessId = 0;
    DWORD m_dwVdi71EngineProcessId = 0;
};

// One of the emulator's engines: how to tell whether it is fit for use, and how to have it installed.
struct Engine
{
    EngineType type;
    const wchar_t* key;
    EmulatorSettings::Setting minimumVersion;
    bool (*isPresent)();
    DWORD EmulatorGuards::*guard;
    TimerName waitTimer;

    // Formats that take the task's window.
    const wchar_t* upgradeCommand;
    const wchar_t* installCommand;

    // Log lines. All but `runningLine` take the guard.
    const wchar_t* checkLine;
    const wchar_t* runningLine;
    const wchar_t* upgradeLine;
    const wchar_t* installLine;
};

// Null for TYPE_ENGINE_NONE.
const Engine* FindEngine(EngineType type);
