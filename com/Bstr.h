#pragma once

#include "com/Error.h"
#include "com/Windows.h"

#include <string_view>
#include <utility>

// Owns a BSTR. It may be null, which reads as empty. A failed allocation throws E_OUTOFMEMORY.
class CComBSTR
{
public:
    CComBSTR() = default;
    CComBSTR(const wchar_t* text) : m_bstr(text ? Allocate(text) : nullptr) {}
    explicit CComBSTR(std::wstring_view text) : m_bstr(Allocate(text)) {}
    CComBSTR(const CComBSTR& other) : m_bstr(other.m_bstr ? Allocate(other.View()) : nullptr) {}
    CComBSTR(CComBSTR&& other) noexcept : m_bstr(other.Detach()) {}
    ~CComBSTR() { SysFreeString(m_bstr); }

    CComBSTR& operator=(CComBSTR other) noexcept
    {
        std::swap(m_bstr, other.m_bstr);
        return *this;
    }

    BSTR Get() const { return m_bstr; }
    std::wstring_view View() const { return {m_bstr ? m_bstr : L"", SysStringLen(m_bstr)}; }
    bool IsEmpty() const { return SysStringLen(m_bstr) == 0; }

    // Takes over a string that the caller owns.
    void Attach(BSTR text) { SysFreeString(std::exchange(m_bstr, text)); }

    // Hands the string over to the caller.
    [[nodiscard]] BSTR Detach() { return std::exchange(m_bstr, nullptr); }

    // The address for an out-parameter to fill.
    BSTR* Put()
    {
        Attach(nullptr);
        return &m_bstr;
    }

private:
    static BSTR Allocate(std::wstring_view text)
    {
        BSTR copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        if (!copy)
            throw CComError(E_OUTOFMEMORY);
        return copy;
    }

    BSTR m_bstr = nullptr;
};

// The body of a property getter: stores `value` in `out`, or answers E_FAIL when there is nowhere to store it.
template <class T, class Value>
HRESULT CopyToResult(const Value& value, T* out)
{
    if (!out)
        return E_FAIL;
    *out = value;
    return S_OK;
}

// The same for a text, which the caller then owns.
inline HRESULT CopyToBstr(std::wstring_view text, BSTR* out)
{
    return out ? CopyToResult(CComBSTR(text).Detach(), out) : E_FAIL;
}
