#pragma once

#include "com/ComPtr.h"
#include "com/Error.h"
#include "com/Lifetime.h"

#include <atomic>
#include <functional>
#include <type_traits>
#include <utility>

// The interfaces that an object answers for. The first is its identity, and also serves IDispatch when it is dual.
template <class First, class... Others>
struct InterfaceMap
{
    template <class Object>
    static void* Find(Object* object, REFIID iid)
    {
        if (iid == IID_IUnknown || iid == __uuidof(First) ||
            (std::is_base_of_v<IDispatch, First> && iid == IID_IDispatch))
            return static_cast<First*>(object);

        void* found = nullptr;
        static_cast<void>(((iid == __uuidof(Others) && (found = static_cast<Others*>(object))) || ...));
        return found;
    }
};

// Lists a class's interfaces, in its public section. Declaring IUnknown once more gives the class a single AddRef and
// Release however many of its bases have them; CComObject implements them for all.
#define COM_MAP(...)                                                                                                   \
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override = 0;                                  \
    ULONG STDMETHODCALLTYPE AddRef() override = 0;                                                                     \
    ULONG STDMETHODCALLTYPE Release() override = 0;                                                                    \
    using ComMap = InterfaceMap<__VA_ARGS__>

// The base of every COM class: the points in an object's life at which it may act.
class CComObjectRootEx
{
public:
    CComObjectRootEx(const CComObjectRootEx&) = delete;
    CComObjectRootEx& operator=(const CComObjectRootEx&) = delete;

    // Called on a singleton when its module ends, whoever still holds it. This is where it breaks the cycles that
    // would keep its final release from ever coming.
    virtual void OnModuleTerm(TermReason /*reason*/) {}

protected:
    CComObjectRootEx() = default;
    virtual ~CComObjectRootEx() = default;

    // These two run on the whole object, which may hand out references to itself meanwhile.
    virtual HRESULT FinalConstruct() { return S_OK; }
    virtual void FinalRelease() {}

    // Called on the thread that dropped the last reference. An override may run `destroy` on another one.
    virtual void ScheduleDestruction(const std::function<void()>& destroy) { destroy(); }
};

// Completes a COM class with IUnknown. The count is interlocked, since replies carry references across threads. The
// module stays locked while the object has more references than `kCachedReferences`, which the module itself holds.
template <class Base, ULONG kCachedReferences = 0>
class CComObject final : public Base
{
public:
    // Throws the HRESULT of a FinalConstruct that fails.
    template <class... Arguments>
    static CComPtr<Base> CreateInstance(Arguments&&... arguments)
    {
        const CComPtr<CComObject> object(new CComObject(std::forward<Arguments>(arguments)...));
        if (const HRESULT result = object->FinalConstruct(); FAILED(result))
            throw CComError(result);
        return object;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = Base::ComMap::Find(static_cast<Base*>(this), iid);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    ULONG STDMETHODCALLTYPE AddRef() override
    {
        const ULONG count = ++m_ulReferences;
        if (count == kCachedReferences + 1)
            LockModule();
        return count;
    }

    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG count = --m_ulReferences;
        if (count == 0)
            OnLastRelease();
        else if (count == kCachedReferences)
            UnlockModule();
        return count;
    }

private:
    // References that are taken and dropped during the final release must not start a second one.
    static constexpr ULONG kDying = 1UL << 30;

    template <class... Arguments>
    explicit CComObject(Arguments&&... arguments) : Base(std::forward<Arguments>(arguments)...)
    {
    }

    void OnLastRelease()
    {
        m_ulReferences = kDying;
        const auto destroy = [this] {
            this->FinalRelease();
            delete this;
            if constexpr (kCachedReferences == 0)
                UnlockModule();
        };

        // Work handed to another thread now would outlive this module's code.
        if (IsModuleTerminating())
            destroy();
        else
            this->ScheduleDestruction(destroy);
    }

    std::atomic<ULONG> m_ulReferences = 0;
};

// An object that the module keeps for later callers. That one reference does not lock the module.
template <class Base>
using CComObjectCached = CComObject<Base, 1>;
