#pragma once

#include "com/String.h"
#include "com/Windows.h"
#include "PemloxBase/Api.h"

// The host's registry of loaded modules, usable from any thread. Handles are borrowed, and null when the module cannot
// be loaded.
class PEMLOXBASE_API PreloadDll
{
public:
    static PreloadDll& GetInstance();

    HMODULE GetCOMModuleHandle(const CStringW& path);

    // The name is relative to the folder of the process's executable.
    HMODULE GetRelativeDllModuleHandle(const CStringW& name);
};
