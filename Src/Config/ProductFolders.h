#pragma once

#include "com/Files.h"
#include "com/String.h"

// The host keeps a pair of cached configuration files for each kind of its processes.
enum class HostProcessKind
{
    Other,
    VideoManager,
    BackgroundService,
};

HostProcessKind GetHostProcessKind(const CStringW& executable = GetModulePath(nullptr));

// Leaves single backslashes as the separators, and one at the end. The two that start a network path stay.
void NormalizeDirPath(CStringW& path);

// Both create their folder when it is missing, and end in a backslash. They are empty when Windows knows no
// application-data folder for the user.
CStringW GetAppDataDir();
CStringW GetProductDataDir();

CStringW GetRemoteConfigFilePath(HostProcessKind kind = GetHostProcessKind());
CStringW GetToggleFilePath(HostProcessKind kind = GetHostProcessKind());
