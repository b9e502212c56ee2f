#pragma once

#include "com/String.h"
#include "GeneralFile/Emulator/Engines.h"

// The command lines of the emulator's programs. These run elevated and a web page names the game, so each text arrives
// as exactly one argument. `window` is where the program is to report.

// Only ASCII letters, digits, "." and "_", and at least one of them.
bool IsValidPackageName(CStringView package);

// By the rules of the Windows runtime. A text that needs no quotes gets none.
CStringW QuoteArgument(CStringView text);

CStringW BuildInstallerCommand(HWND window, CStringView supplyId, bool upgrade);

// For Trisk.exe.
CStringW BuildEngineCommand(const Engine& engine, HWND window, bool upgrade);
CStringW BuildApkDownloadCommand(CStringView package, CStringView supplyId, HWND window);

// For Lonvar.exe.
CStringW BuildGameListCommand(HWND window);
CStringW BuildApkInstallCommand(CStringView package, HWND window, CStringView shownName, CStringView supplyId);
CStringW BuildUninstallCommand(CStringView package, HWND window);
CStringW BuildStartGameCommand(CStringView package);
