#include "PemloxBase/PreloadDll.h"

#include "host/Core/Modules.h"

PreloadDll& PreloadDll::GetInstance()
{
    static PreloadDll instance;
    return instance;
}

HMODULE PreloadDll::GetCOMModuleHandle(const CStringW& path)
{
    return host::FindModule(path);
}

HMODULE PreloadDll::GetRelativeDllModuleHandle(const CStringW& name)
{
    return host::FindModule(name);
}
