#include "host/Core/Events.h"

#include "com/ConnectionPoint.h"
#include "com/Object.h"
#include "host/Core/BridgeSettings.h"
#include "host/Core/Clock.h"
#include "host/Core/Internal.h"
#include "host/Core/Modules.h"
#include "host/Core/Records.h"
#include "host/Core/Settings.h"

#include <set>

namespace host
{
namespace
{
constexpr DISPID kTimerTick = 1;
constexpr DISPID kSettingChanged = 1;
constexpr DISPID kNetConnectionChanged = 6;
constexpr DISPID kLoginStateChanged = 1;
constexpr DISPID kVipStateChanged = 4;

template <class Interface, const IID& kEvents>
class CEventSource : public Interface, public IConnectionPointContainerImpl, public CComObjectRootEx
{
public:
    COM_MAP(Interface, IConnectionPointContainer);

protected:
    CEventSource() : IConnectionPointContainerImpl(kEvents) {}
};

using CSetupShell = CEventSource<IPemloxSetting, DIID__IPemloxSettingEvents>;

class CAppLogin : public CEventSource<IPemloxAppLogin, DIID__IPemloxAppLoginEvents>
{
public:
    HRESULT STDMETHODCALLTYPE GetLoginState(long* state) override
    {
        return CopyToResult(static_cast<long>(GetNumber(kLoginState)), state);
    }
};

class CHostTimer : public CEventSource<IPemloxTimer, DIID__IPemloxTimerEvents>
{
public:
    HRESULT STDMETHODCALLTYPE StartTimer(UINT intervalMs, ULONG* timerId) override
    {
        if (!timerId)
            return E_POINTER;
        *timerId = 0;
        if (!IsAvailable(L"StartTimer"))
            return E_FAIL;
        *timerId = host::StartTimer(intervalMs, [this](ULONG id) { Fire(kTimerTick, static_cast<long>(id)); });
        m_setTimers.insert(*timerId);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE KillTimer(ULONG timerId) override
    {
        if (!m_setTimers.erase(timerId))
            return E_INVALIDARG;
        StopTimer(timerId);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE KillAllTimers() override
    {
        for (const ULONG id : std::exchange(m_setTimers, {}))
            StopTimer(id);
        return S_OK;
    }

protected:
    void FinalRelease() override { KillAllTimers(); }

private:
    std::set<ULONG> m_setTimers;
};

class CCommand : public CEventSource<IPemloxCommand, DIID__IPemloxCommandEvents>
{
public:
    HRESULT STDMETHODCALLTYPE CreateHostTimer(IPemloxTimer** timer) override
    {
        return HandOut(L"CreateHostTimer", timer, [] { return CComObject<CHostTimer>::CreateInstance(); });
    }

    HRESULT STDMETHODCALLTYPE RegisterCommandSink(DWORD adviseCookie, ULONG* registrationId) override
    {
        RecordCall("RegisterCommandSink", adviseCookie);
        return CopyToResult(++m_ulLastRegistration, registrationId);
    }

    HRESULT STDMETHODCALLTYPE UnregisterCommandSink(ULONG registrationId) override
    {
        RecordCall("UnregisterCommandSink", registrationId);
        return S_OK;
    }

private:
    ULONG m_ulLastRegistration = 0;
};

struct Sources
{
    CComPtr<CSetupShell> settings = CComObject<CSetupShell>::CreateInstance();
    CComPtr<CCommand> command = CComObject<CCommand>::CreateInstance();
    CComPtr<CAppLogin> login = CComObject<CAppLogin>::CreateInstance();
};
}  // namespace

CComPtr<IPemloxSetting> SettingSource()
{
    return Shared<Sources>().settings;
}

CComPtr<IPemloxCommand> CommandSource()
{
    return Shared<Sources>().command;
}

CComPtr<IPemloxAppLogin> LoginSource()
{
    return Shared<Sources>().login;
}

void FireSettingChanged(CStringView key)
{
    Shared<Sources>().settings->Fire(kSettingChanged, key);
}

void FireLoginChanged(bool loggedIn)
{
    Shared<Sources>().login->Fire(kLoginStateChanged, ULONG{loggedIn}, static_cast<void*>(nullptr));
}

void FireNetworkChanged(bool online)
{
    SetNumber(kOnline, online ? 1 : 0);
    Shared<Sources>().command->Fire(kNetConnectionChanged, !online);
}

void FireVipChanged(bool vip)
{
    SetNumber(kVipLevel, vip ? 1 : 0);
    Shared<Sources>().login->Fire(kVipStateChanged, ULONG{vip});
}

}  // namespace host
