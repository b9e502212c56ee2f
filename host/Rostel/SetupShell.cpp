/*
 * Answers requests for CLSID_SetupShell with the object that SettingSource returns.
 */
#include "Rostel/SetupShell.h"

#include "host/Core/Events.h"
#include "host/Front/ComServer.h"

std::vector<host::ServedClass> host::ServedClasses()
{
    return {{CLSID_SetupShell, []() -> CComPtr<IUnknown> { return SettingSource(); }}};
}
