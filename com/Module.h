#pragma once

#include "com/ClassFactory.h"
#include "com/Lifetime.h"
#include "com/Registrar.h"

#include <mutex>
#include <vector>

// One creatable class of a module.
struct ObjectMapEntry
{
    const CLSID& clsid;
    CComPtr<CComClassFactory> (*createClassObject)();
    const wchar_t* registryScript;  // The name of its REGISTRY resource; null for a class that is not registered.

    template <class T>
    static ObjectMapEntry Singleton(REFCLSID classId, const wchar_t* script = nullptr)
    {
        const auto create = []() -> CComPtr<CComClassFactory> {
            return CComObjectCached<CComClassFactorySingleton<T>>::CreateInstance();
        };
        return {classId, create, script};
    }
};

// The module object of an in-process server: what stands behind its four COM exports and its DllMain.
class CAtlModule
{
public:
    CAtlModule(const CAtlModule&) = delete;
    CAtlModule& operator=(const CAtlModule&) = delete;

    HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object);
    static HRESULT DllCanUnloadNow() { return GetModuleLockCount() == 0 ? S_OK : S_FALSE; }
    HRESULT DllRegisterServer() const;
    HRESULT DllUnregisterServer() const;

    // For DLL_PROCESS_DETACH: shuts every singleton down and, unless the process is exiting, lets it go.
    void Term(TermReason reason);

protected:
    CAtlModule(REFGUID appId, const wchar_t* appIdScript, const std::vector<ObjectMapEntry>& objectMap);
    ~CAtlModule();

private:
    struct ServedClass
    {
        ObjectMapEntry entry;
        CComPtr<CComClassFactory> classObject;
    };

    HRESULT UpdateRegistry(const wchar_t* script, RegistrarMode mode) const;
    HRESULT UpdateClasses(RegistrarMode mode) const;
    void AddCommonRGSReplacements(CRegistrar& registrar) const;

    const GUID m_appId;
    const wchar_t* const m_appIdScript;
    std::mutex m_mutex;  // Guards the making of class objects.
    std::vector<ServedClass> m_vecClasses;
};

// The base of a DLL's one module object. `T` supplies kAppId, kAppIdScript (the name of a REGISTRY resource) and
// ObjectMap(); the type library is the DLL's first TYPELIB resource.
template <class T>
class CAtlDllModuleT : public CAtlModule
{
protected:
    CAtlDllModuleT() : CAtlModule(T::kAppId, T::kAppIdScript, T::ObjectMap()) {}
};
