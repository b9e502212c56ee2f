#pragma once

#include "com/String.h"
#include "Ostrel/Api.h"

// Ends in a backslash.
OSTREL_API CStringW GetAppDataPath();

// The configured download folder. It ends in a backslash unless it is empty.
OSTREL_API CStringW Zv_GetDownloadPath();

// Creates the folder if need be and tells whether it can be used.
OSTREL_API bool Zv_GetUsableFolder(const CStringW& folder);
