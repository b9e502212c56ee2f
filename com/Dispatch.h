#pragma once

#include "com/ComPtr.h"
#include "com/Lifetime.h"

// The description of an interface, from the type library inside this module: no registration is needed. Null when the
// module has none.
CComPtr<ITypeInfo> LoadModuleTypeInfo(REFIID iid);

// The IDispatch half of a dual interface, driven by the type library.
template <class Interface>
class IDispatchImpl : public Interface
{
public:
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 1;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID /*locale*/, ITypeInfo** info) override
    {
        if (!info)
            return E_POINTER;
        *info = nullptr;
        if (index != 0)
            return DISP_E_BADINDEX;
        TypeInfo().CopyTo(info);
        return *info ? S_OK : TYPE_E_CANTLOADLIBRARY;
    }

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID /*reserved*/, LPOLESTR* names, UINT count, LCID /*locale*/,
                                            DISPID* ids) override
    {
        return TypeInfo() ? TypeInfo()->GetIDsOfNames(names, count, ids) : TYPE_E_CANTLOADLIBRARY;
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID reserved, LCID /*locale*/, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override
    {
        if (reserved != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        if (!TypeInfo())
            return TYPE_E_CANTLOADLIBRARY;
        return TypeInfo()->Invoke(static_cast<Interface*>(this), id, flags, parameters, result, exception, badArgument);
    }

private:
    static const CComPtr<ITypeInfo>& TypeInfo()
    {
        static const CModuleStatic<ITypeInfo> info(LoadModuleTypeInfo(__uuidof(Interface)));
        return info;
    }
};
