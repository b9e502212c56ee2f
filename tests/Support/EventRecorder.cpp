#include "Support/EventRecorder.h"

#include "host/Core/Threads.h"

#include <gtest/gtest.h>

#include <algorithm>

CEventRecorder::CEventRecorder(IUnknown* source, REFIID events, Describer describe)
    : m_events(events), m_describe(std::move(describe))
{
    const auto container = CComPtr(source).As<IConnectionPointContainer>();
    EXPECT_TRUE(container && SUCCEEDED(container->FindConnectionPoint(events, m_spPoint.Put())) &&
                SUCCEEDED(m_spPoint->Advise(this, &m_dwCookie)))
        << "The object is not a source of these events.";
}

CEventRecorder::~CEventRecorder()
{
    Disconnect();
}

void CEventRecorder::Disconnect()
{
    if (const CComPtr<IConnectionPoint> point = std::move(m_spPoint))
        point->Unadvise(m_dwCookie);
}

std::vector<std::string> CEventRecorder::Take()
{
    return std::exchange(m_vecEvents, {});
}

bool CEventRecorder::Saw(const std::string& event) const
{
    return std::ranges::find(m_vecEvents, event) != m_vecEvents.end();
}

void CEventRecorder::During(std::string event, std::function<void()> action)
{
    m_mapActions[std::move(event)] = std::move(action);
}

void CEventRecorder::DuringEach(std::function<void(const std::string&)> action)
{
    m_eachAction = std::move(action);
}

HRESULT CEventRecorder::QueryInterface(REFIID iid, void** object)
{
    const bool known = iid == m_events || iid == IID_IDispatch || iid == IID_IUnknown;
    *object = known ? static_cast<IDispatch*>(this) : nullptr;
    return known ? S_OK : E_NOINTERFACE;
}

HRESULT CEventRecorder::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*)
{
    EXPECT_TRUE(host::IsOnThread(host::Thread::Main)) << "Event " << id << " comes on another thread.";
    const std::string event = m_describe(id, CEventArguments(*parameters));
    if (event.empty())
        return S_OK;
    m_vecEvents.push_back(event);

    // The actions run from copies, since one may replace itself or cause its own event again.
    if (const auto action = m_mapActions.extract(event))
        action.mapped()();
    if (const auto action = m_eachAction)
        action(event);
    return S_OK;
}
