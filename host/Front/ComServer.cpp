#include "host/Front/ComServer.h"

#include "com/ClassFactory.h"
#include "com/Files.h"
#include "host/Core/Modules.h"

namespace
{
class CServedClassFactory : public CComClassFactory
{
protected:
    explicit CServedClassFactory(const host::ServedClass& served) : m_served(served) {}

    HRESULT ProvideInstance(REFIID iid, void** object) override
    {
        return m_served.create()->QueryInterface(iid, object);
    }

private:
    const host::ServedClass m_served;
};

CStringW GetOwnFileName()
{
    const CStringW path = GetModulePath(GetCurrentModule());
    return path.substr(GetFolderOf(path).size());
}
}  // namespace

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    for (const host::ServedClass& served : host::ServedClasses())
    {
        if (served.clsid == clsid && host::IsAvailable(GetOwnFileName()))
            return CComObject<CServedClassFactory>::CreateInstance(served)->QueryInterface(iid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}
