#pragma once

#include "com/Object.h"

#include <mutex>
#include <optional>

// What all class objects share: everything but making the object.
class CComClassFactory : public IClassFactory, public CComObjectRootEx
{
public:
    COM_MAP(IClassFactory);

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

protected:
    virtual HRESULT ProvideInstance(REFIID iid, void** object) = 0;
};

// Hands every caller the same object, made on first demand. A creation that failed stays failed.
template <class T>
class CComClassFactorySingleton : public CComClassFactory
{
public:
    // The object is still served while it shuts down, so that whatever it calls finds it and not a second one.
    void OnModuleTerm(TermReason reason) override
    {
        m_creation = m_spObject ? S_OK : CO_E_SERVER_STOPPING;
        if (m_spObject)
            m_spObject->OnModuleTerm(reason);
        if (reason == TermReason::ProcessExit)
            return;
        m_creation = CO_E_SERVER_STOPPING;
        m_spObject.Reset();
    }

protected:
    HRESULT ProvideInstance(REFIID iid, void** object) override
    {
        const std::lock_guard lock(m_mutex);
        if (!m_creation)
        {
            m_creation = E_PENDING;  // The answer to a call from inside the construction.
            m_creation = CatchAsResult([this] {
                m_spObject = CComObjectCached<T>::CreateInstance();
                return S_OK;
            });
        }
        return SUCCEEDED(*m_creation) ? m_spObject->QueryInterface(iid, object) : *m_creation;
    }

private:
    std::recursive_mutex m_mutex;
    std::optional<HRESULT> m_creation;
    CComPtr<T> m_spObject;
};

// Creates an object through a loaded module's DllGetClassObject, without the registry. E_FAIL when `module` is null or
// has no such export.
HRESULT CreateFromModule(HMODULE module, REFCLSID clsid, REFIID iid, void** object);

// An export of a module, as the function that it is; null when module or export is missing.
template <class Function>
Function* GetExport(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}
