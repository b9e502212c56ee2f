#include "HostServices/SiblingModules.h"

#include "com/ClassFactory.h"
#include "com/Files.h"
#include "PemloxBase/PreloadDll.h"

CStringW GetCurrentModuleDir()
{
    return GetFolderOf(GetModulePath(GetCurrentModule()));
}

HRESULT CreateComObjectFromDll(const wchar_t* dll, REFCLSID clsid, IUnknown* /*outer*/, DWORD /*context*/, REFIID iid,
                               void** object)
{
    CStringW path = dll;
    if (path.find(L'\\') == CStringW::npos)
        path.insert(0, GetCurrentModuleDir());
    if (!IsFile(path))
        return E_FAIL;
    if (!object)
        return E_INVALIDARG;

    *object = nullptr;
    return CreateFromModule(PreloadDll::GetInstance().GetCOMModuleHandle(path), clsid, iid, object);
}
