#include "com/EventSink.h"

#include <algorithm>

CEventArguments::CEventArguments(const DISPPARAMS& parameters)
{
    // Named arguments come first and say where they belong; the others follow from last to first.
    for (UINT i = 0; i < parameters.cArgs; ++i)
    {
        const auto position =
            i < parameters.cNamedArgs ? static_cast<UINT>(parameters.rgdispidNamedArgs[i]) : parameters.cArgs - 1 - i;
        if (position < kMaximum)
            m_values[position] = parameters.rgvarg[i];
    }
}

namespace
{
// A host may send a reference to nothing, which reads as zero.
template <class T>
T Referenced(const T* reference)
{
    return reference ? *reference : T{};
}
}  // namespace

BSTR CEventArguments::ReadString(const VARIANT& value)
{
    if (V_VT(&value) == (VT_BSTR | VT_BYREF))
        return Referenced(V_BSTRREF(&value));
    return V_VT(&value) == VT_BSTR ? V_BSTR(&value) : nullptr;
}

IDispatch* CEventArguments::ReadObject(const VARIANT& value)
{
    if (V_VT(&value) == (VT_DISPATCH | VT_BYREF))
        return Referenced(V_DISPATCHREF(&value));
    return V_VT(&value) == VT_DISPATCH ? V_DISPATCH(&value) : nullptr;
}

LONGLONG CEventArguments::ReadInteger(const VARIANT& value)
{
    // A narrow value leaves the rest of its variant undefined, so each is read at its own width.
    const bool byReference = V_ISBYREF(&value);
    const auto read = [byReference](auto held, auto* referenced) -> LONGLONG {
        return byReference ? Referenced(referenced) : held;
    };
    switch (V_VT(&value) & ~VT_BYREF)
    {
    case VT_I1:
        return read(V_I1(&value), V_I1REF(&value));
    case VT_UI1:
        return read(V_UI1(&value), V_UI1REF(&value));
    case VT_I2:
        return read(V_I2(&value), V_I2REF(&value));
    case VT_UI2:
        return read(V_UI2(&value), V_UI2REF(&value));
    case VT_BOOL:
        return read(V_BOOL(&value), V_BOOLREF(&value));
    case VT_I4:
        return read(V_I4(&value), V_I4REF(&value));
    case VT_UI4:
        return read(V_UI4(&value), V_UI4REF(&value));
    case VT_INT:
        return read(V_INT(&value), V_INTREF(&value));
    case VT_UINT:
        return read(V_UINT(&value), V_UINTREF(&value));
    case VT_I8:
        return read(V_I8(&value), V_I8REF(&value));
    case VT_UI8:
        return read(V_UI8(&value), V_UI8REF(&value));
    default:
        return 0;
    }
}

HRESULT IDispEventSimpleImpl::DispEventAdvise(IUnknown* source)
{
    if (IsAdvised())
        return E_FAIL;

    CComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    HRESULT result = m_dispatch.FindConnectionPoint(source, point);
    if (SUCCEEDED(result))
        result = point->Advise(&m_dispatch, &cookie);
    if (SUCCEEDED(result))
        m_dwEventCookie = cookie;
    return result;
}

HRESULT IDispEventSimpleImpl::DispEventUnadvise(IUnknown* source)
{
    const DWORD cookie = std::exchange(m_dwEventCookie, kNotAdvised);
    CComPtr<IConnectionPoint> point;
    const HRESULT result = m_dispatch.FindConnectionPoint(source, point);
    return SUCCEEDED(result) ? point->Unadvise(cookie) : result;
}

HRESULT IDispEventSimpleImpl::CEventDispatch::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid != m_events && iid != IID_IDispatch && iid != IID_IUnknown)
        return E_NOINTERFACE;
    CComPtr<IDispatch>(this).CopyTo(object);
    return S_OK;
}

HRESULT IDispEventSimpleImpl::CEventDispatch::Invoke(DISPID id, REFIID reserved, LCID, WORD, DISPPARAMS* parameters,
                                                     VARIANT*, EXCEPINFO*, UINT*)
{
    if (reserved != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    const auto event = std::ranges::find(m_table, id, &Event::id);
    if (event == m_table.end())
        return S_OK;
    if (!parameters)
        return E_POINTER;
    if (parameters->cArgs > CEventArguments::kMaximum)
        return E_FAIL;

    // The handler may unadvise, and that may have been the owner's last reference.
    const CComPtr<IDispatch> owner(this);
    event->call(m_receiver, CEventArguments(*parameters));
    return S_OK;
}

HRESULT IDispEventSimpleImpl::CEventDispatch::FindConnectionPoint(IUnknown* source,
                                                                  CComPtr<IConnectionPoint>& point) const
{
    if (!source)
        return E_INVALIDARG;
    CComPtr<IConnectionPointContainer> container;
    const HRESULT result = source->QueryInterface(IID_IConnectionPointContainer, container.PutVoid());
    return SUCCEEDED(result) ? container->FindConnectionPoint(m_events, point.Put()) : result;
}
