#pragma once

#include "com/ComPtr.h"
#include "com/Lifetime.h"
#include "com/String.h"
#include "Ostrel/ComSupport.h"

// The folder of the module that this code is linked into, with its backslash.
CStringW GetCurrentModuleDir();

// Creates an object from a DLL without the registry. A name without a backslash is a file beside this module. A file
// that is missing answers E_FAIL and leaves `object` alone. The outer object and the context are not used.
HRESULT CreateComObjectFromDll(const wchar_t* dll, REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid,
                               void** object);

// The two typed forms answer null for any failure, and at process exit, when the other module may be gone:
//
//     const auto login = FileCoCreateInstance<IPemloxAppLogin>(kAppLoginModule, CLSID_AppLogin);

template <class Interface>
CComPtr<Interface> CreateComObjectFromDll(const wchar_t* dll, REFCLSID clsid)
{
    CComPtr<Interface> object;
    if (!IsProcessExiting())
        CreateComObjectFromDll(dll, clsid, nullptr, 0, __uuidof(Interface), object.PutVoid());
    return object;
}

template <class Interface>
CComPtr<Interface> FileCoCreateInstance(const wchar_t* dll, REFCLSID clsid)
{
    CComPtr<Interface> object;
    if (!IsProcessExiting())
        FileCoCreateInstance(dll, clsid, nullptr, CLSCTX_ALL, __uuidof(Interface), object.PutVoid());
    return object;
}
