#include "com/ConnectionPoint.h"

#include "com/Error.h"
#include "com/Object.h"

#include <algorithm>

namespace
{
// Walks a list of exactly one connection point.
class CPointEnumerator : public IEnumConnectionPoints, public CComObjectRootEx
{
public:
    COM_MAP(IEnumConnectionPoints);

    static HRESULT Create(IConnectionPoint* point, bool atEnd, IEnumConnectionPoints** points)
    {
        if (!points)
            return E_POINTER;
        CComObject<CPointEnumerator>::CreateInstance(point, atEnd).CopyTo(points);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Next(ULONG count, IConnectionPoint** points, ULONG* fetched) override
    {
        if (!points)
            return E_POINTER;
        const ULONG taken = Advance(count);
        if (taken)
            m_spPoint.CopyTo(points);
        if (fetched)
            *fetched = taken;
        return taken == count ? S_OK : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override { return Advance(count) == count ? S_OK : S_FALSE; }

    HRESULT STDMETHODCALLTYPE Reset() override
    {
        m_bAtEnd = false;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Clone(IEnumConnectionPoints** points) override
    {
        return Create(m_spPoint.Get(), m_bAtEnd, points);
    }

protected:
    CPointEnumerator(IConnectionPoint* point, bool atEnd) : m_spPoint(point), m_bAtEnd(atEnd) {}

private:
    ULONG Advance(ULONG count) { return count > 0 && !std::exchange(m_bAtEnd, true) ? 1 : 0; }

    CComPtr<IConnectionPoint> m_spPoint;
    bool m_bAtEnd;
};

// Copies an argument into an empty variant. A reference is copied as it stands, as VariantCopy would, but for the
// untyped one that VariantCopy refuses.
void CopyArgument(VARIANT& copy, VARIANT& argument)
{
    if (V_ISBYREF(&argument))
        copy = argument;
    else if (const HRESULT result = VariantCopy(&copy, &argument); FAILED(result))
        throw CComError(result);
}
}  // namespace

HRESULT IConnectionPointContainerImpl::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    return CPointEnumerator::Create(&m_point, false, points);
}

HRESULT IConnectionPointContainerImpl::FindConnectionPoint(REFIID events, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (events != m_point.Events())
        return CONNECT_E_NOCONNECTION;
    CComPtr(&m_point).CopyTo(point);
    return S_OK;
}

void IConnectionPointContainerImpl::DisconnectSinks()
{
    for (auto cookie = static_cast<DWORD>(m_point.SlotCount()); cookie > 0; --cookie)
        m_point.Unadvise(cookie);
}

HRESULT IConnectionPointContainerImpl::FireVariants(DISPID id, std::span<CComVariant> arguments)
{
    const CComPtr<IConnectionPointContainer> self(this);
    HRESULT result = S_OK;
    for (size_t slot = 0, count = m_point.SlotCount(); slot < count; ++slot)
    {
        const CComPtr<IDispatch> sink = m_point.SinkAt(slot);
        if (!sink)
            continue;

        // Each sink gets copies of its own, so that one which changes or frees them changes nothing for the next.
        // Automation passes the last argument first.
        std::vector<CComVariant> copies(arguments.size());
        for (size_t i = 0; i < arguments.size(); ++i)
            CopyArgument(copies[arguments.size() - 1 - i], arguments[i]);
        DISPPARAMS parameters{copies.data(), nullptr, static_cast<UINT>(copies.size()), 0};
        CComVariant answer;
        result =
            sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &answer, nullptr, nullptr);
    }
    return result;
}

HRESULT IConnectionPointContainerImpl::CConnectionPoint::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = InterfaceMap<IConnectionPoint>::Find(this, iid);
    if (!*object)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

HRESULT IConnectionPointContainerImpl::CConnectionPoint::GetConnectionInterface(IID* events)
{
    if (!events)
        return E_POINTER;
    *events = m_events;
    return S_OK;
}

HRESULT IConnectionPointContainerImpl::CConnectionPoint::GetConnectionPointContainer(
    IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    CComPtr(&m_container).CopyTo(container);
    return S_OK;
}

HRESULT IConnectionPointContainerImpl::CConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    *cookie = 0;
    CComPtr<IDispatch> events;
    if (FAILED(sink->QueryInterface(m_events, events.PutVoid())))
        return CONNECT_E_CANNOTCONNECT;

    const std::lock_guard lock(m_mutex);
    auto slot = std::ranges::find_if(m_vecSinks, [](const CComPtr<IDispatch>& held) { return !held; });
    if (slot == m_vecSinks.end())
        slot = m_vecSinks.emplace(slot);
    *slot = std::move(events);
    *cookie = static_cast<DWORD>(slot - m_vecSinks.begin()) + 1;
    return S_OK;
}

HRESULT IConnectionPointContainerImpl::CConnectionPoint::Unadvise(DWORD cookie)
{
    // Declared before the lock and so released after it: the sink's last release may come back here.
    CComPtr<IDispatch> sink;
    const std::lock_guard lock(m_mutex);
    if (cookie >= 1 && cookie <= m_vecSinks.size())
        sink = std::move(m_vecSinks[cookie - 1]);
    return sink ? S_OK : CONNECT_E_NOCONNECTION;
}

HRESULT IConnectionPointContainerImpl::CConnectionPoint::EnumConnections(IEnumConnections** connections)
{
    if (connections)
        *connections = nullptr;
    return E_NOTIMPL;
}

size_t IConnectionPointContainerImpl::CConnectionPoint::SlotCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_vecSinks.size();
}

CComPtr<IDispatch> IConnectionPointContainerImpl::CConnectionPoint::SinkAt(size_t slot) const
{
    const std::lock_guard lock(m_mutex);
    return m_vecSinks[slot];
}
