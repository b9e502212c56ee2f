#include "Ostrel/ComSupport.h"

#include "com/ClassFactory.h"
#include "host/Core/Modules.h"
#include "host/Core/Records.h"

HRESULT FileCoCreateInstance(const wchar_t* moduleFile, REFCLSID clsid, IUnknown* outer, DWORD /*context*/, REFIID iid,
                             void** object, HMODULE* module)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;

    HMODULE found = host::FindModule(moduleFile);
    if (module)
        *module = found;
    return CreateFromModule(found, clsid, iid, object);
}

void CheckAdvise(const wchar_t* sink)
{
    host::RecordCall("CheckAdvise", sink);
    host::CountAdvise(sink, 1);
}

void CheckUnadvise(const wchar_t* sink)
{
    host::RecordCall("CheckUnadvise", sink);
    host::CountAdvise(sink, -1);
}
