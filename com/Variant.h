#pragma once

#include "com/ComPtr.h"
#include "com/String.h"

// Owns a VARIANT. It adds no member, so an array of these is an array of VARIANTs.
class CComVariant : public VARIANT
{
public:
    CComVariant() { VariantInit(this); }
    explicit CComVariant(long value) { V_I4(As(VT_I4)) = value; }
    explicit CComVariant(ULONG value) { V_UI4(As(VT_UI4)) = value; }
    explicit CComVariant(bool value) { V_BOOL(As(VT_BOOL)) = value ? VARIANT_TRUE : VARIANT_FALSE; }
    explicit CComVariant(const wchar_t* text) : CComVariant(CStringView(text)) {}
    explicit CComVariant(CStringView text) { V_BSTR(As(VT_BSTR)) = CComBSTR(text).Detach(); }
    explicit CComVariant(IDispatch* object) { V_DISPATCH(As(VT_DISPATCH)) = CComPtr(object).Detach(); }
    explicit CComVariant(void* untypedReference) { V_BYREF(As(VT_BYREF)) = untypedReference; }
    CComVariant(const CComVariant&) = delete;
    CComVariant& operator=(const CComVariant&) = delete;
    ~CComVariant() { VariantClear(this); }

private:
    VARIANT* As(VARTYPE type)
    {
        V_VT(this) = type;
        return this;
    }
};
