#pragma once

#include "com/Files.h"

// The DLL under test, which is built beside the test programs.
inline CStringW GetProductPath()
{
    return GetFolderOf(GetModulePath(nullptr)) + L"PemloxDownload.dll";
}
