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

LONG CEventArguments::ReadInteger(const VARIANT& value)
{
    // A narrow value leaves the rest of its variant undefined.
    switch (V_VT(&value))
    {
    case VT_EMPTY:
        return 0;
    case VT_I2:
    case VT_BOOL:
        return V_I2(&value);
    case VT_UI2:
        return V_UI2(&value);
    default:
        return V_I4(&value);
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

HRESULT IDispEventSimpleImpl::CEventDispatch::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*,
                                                     EXCEPINFO*, UINT*)
{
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
