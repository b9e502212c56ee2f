#include "Module/DownloadMgrModule.h"

namespace
{
CDownloadMgrModule g_module;
}  // namespace

// The detach comes before the static destructors, so the singletons shut down while all that they use still stands.
extern "C" BOOL WINAPI DllMain(HINSTANCE /*instance*/, DWORD reason, void* reserved)
{
    if (reason == DLL_PROCESS_DETACH)
        g_module.Term(reserved ? TermReason::ProcessExit : TermReason::Unload);
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv)
{
    return g_module.DllGetClassObject(rclsid, riid, ppv);
}

STDAPI DllCanUnloadNow()
{
    return CDownloadMgrModule::DllCanUnloadNow();
}

STDAPI DllRegisterServer()
{
    return g_module.DllRegisterServer();
}

STDAPI DllUnregisterServer()
{
    return g_module.DllUnregisterServer();
}
