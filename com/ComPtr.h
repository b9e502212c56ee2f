#pragma once

#include "com/Windows.h"

#include <concepts>
#include <utility>

// Holds one reference on a COM object, or on anything else with AddRef and Release.
template <class T>
class CComPtr
{
public:
    CComPtr() = default;
    CComPtr(T* object) : m_pObject(object)
    {
        if (m_pObject)
            m_pObject->AddRef();
    }
    CComPtr(const CComPtr& other) : CComPtr(other.m_pObject) {}
    CComPtr(CComPtr&& other) noexcept : m_pObject(other.Detach()) {}
    template <std::derived_from<T> U>
    CComPtr(const CComPtr<U>& other) : CComPtr(other.Get())
    {
    }
    ~CComPtr() { Reset(); }

    CComPtr& operator=(CComPtr other) noexcept
    {
        std::swap(m_pObject, other.m_pObject);
        return *this;
    }

    T* Get() const { return m_pObject; }
    T* operator->() const { return m_pObject; }
    T& operator*() const { return *m_pObject; }
    explicit operator bool() const { return m_pObject != nullptr; }
    bool operator==(const CComPtr&) const = default;
    bool operator==(const T* object) const { return m_pObject == object; }

    // The pointer is cleared first: the release may run code that looks at it.
    void Reset() { Attach(nullptr); }

    // Takes over a reference that the caller holds.
    void Attach(T* object)
    {
        if (T* previous = std::exchange(m_pObject, object))
            previous->Release();
    }

    // Hands the reference over to the caller.
    [[nodiscard]] T* Detach() { return std::exchange(m_pObject, nullptr); }

    // The address for an out-parameter to fill.
    T** Put()
    {
        Reset();
        return &m_pObject;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

    // Fills an out-parameter with a reference of its own.
    template <class U>
    void CopyTo(U** out) const
    {
        *out = CComPtr(*this).Detach();
    }

    // The object's interface `U`; null when there is no object or it has no such interface.
    template <class U>
    CComPtr<U> As() const
    {
        CComPtr<U> result;
        if (m_pObject)
            m_pObject->QueryInterface(__uuidof(U), result.PutVoid());
        return result;
    }

private:
    T* m_pObject = nullptr;
};

// Whether two interface pointers belong to one object. Two nulls do.
inline bool IsSameComObject(IUnknown* left, IUnknown* right)
{
    return CComPtr(left).As<IUnknown>() == CComPtr(right).As<IUnknown>();
}
