#pragma once

#include "com/String.h"

#include <optional>

// Starts a program, elevated where the system and the host use UAC. Answers with its process id, which is 0 when the
// shell names no process, or with nothing when the launch failed or the user refused it.
//
// The shell pumps messages meanwhile, for as long as its prompt is up: anything may happen to the caller.
std::optional<DWORD> LaunchProgram(CStringView file, CStringView parameters, CStringView folder = L"");

bool IsVistaOrLater();

// By the name of its executable, in either letter case, or by its id. An empty name and the id 0 never run.
bool IsProcessRunning(CStringView name);
bool IsProcessRunning(DWORD processId);
