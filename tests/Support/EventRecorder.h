#pragma once

#include "com/ComPtr.h"
#include "com/EventSink.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Listens to a connection point, on the main thread, and keeps each event as a text that a test can compare. It holds
// the source until it is disconnected or destroyed.
class CEventRecorder final : private IDispatch
{
public:
    // An event that is described as the empty text is left out.
    using Describer = std::function<std::string(DISPID id, const CEventArguments& arguments)>;

    CEventRecorder(IUnknown* source, REFIID events, Describer describe);
    CEventRecorder(const CEventRecorder&) = delete;
    CEventRecorder& operator=(const CEventRecorder&) = delete;
    ~CEventRecorder();

    void Disconnect();

    // The events since the last Take.
    const std::vector<std::string>& Events() const { return m_vecEvents; }
    std::vector<std::string> Take();
    bool Saw(const std::string& event) const;

    // Runs the action inside the next event of that description, after recording it.
    void During(std::string event, std::function<void()> action);

    // Runs the action inside every event that is recorded.
    void DuringEach(std::function<void(const std::string& event)> action);

private:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

    const IID m_events;
    const Describer m_describe;
    CComPtr<IConnectionPoint> m_spPoint;
    DWORD m_dwCookie = 0;
    std::vector<std::string> m_vecEvents;
    std::map<std::string, std::function<void()>> m_mapActions;
    std::function<void(const std::string&)> m_eachAction;
};
