#include "com/ClassFactory.h"

HRESULT CComClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    return outer ? CLASS_E_NOAGGREGATION : ProvideInstance(iid, object);
}

HRESULT CComClassFactory::LockServer(BOOL lock)
{
    if (lock)
        LockModule();
    else
        UnlockModule();
    return S_OK;
}

HRESULT CreateFromModule(HMODULE module, REFCLSID clsid, REFIID iid, void** object)
{
    const auto getClassObject = GetExport<decltype(DllGetClassObject)>(module, "DllGetClassObject");
    if (!getClassObject)
        return E_FAIL;

    CComPtr<IClassFactory> factory;
    const HRESULT result = getClassObject(clsid, IID_IClassFactory, factory.PutVoid());
    return FAILED(result) || !factory ? result : factory->CreateInstance(nullptr, iid, object);
}
