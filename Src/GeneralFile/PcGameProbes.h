#pragma once

#include "GeneralFile/GeneralDownloadFileInfo.h"

// Whether the registry value that the task names is a text and not empty, which means that the game is installed.
bool IsExistRegValueSet(const CGeneralDownloadFileInfo& game);

// The installed game's program, as the task's other registry value locates it. Empty unless that is an existing ".exe".
CStringW GetOpenPath(const CGeneralDownloadFileInfo& game);
