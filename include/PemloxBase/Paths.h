#pragma once

#include "com/String.h"
#include "com/Windows.h"
#include "PemloxBase/Api.h"

namespace base
{

// Both folders end in a backslash. A null module is the process's executable.
PEMLOXBASE_API CStringW GetModuleFolder(HMODULE module = nullptr);
PEMLOXBASE_API CStringW GetAppDataPath();

// The part after the last separator.
PEMLOXBASE_API CStringW GetFileNameOfPath(const CStringW& path);

// True for a folder as well as for a file.
PEMLOXBASE_API bool CheckFileExist(const CStringW& path);

// Creates the folder with every missing parent and tells whether it exists afterwards. If not, GetLastError says why.
PEMLOXBASE_API bool CreateAllDirectory(const CStringW& folder);

}  // namespace base
