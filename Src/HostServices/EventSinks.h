#pragma once

#include "com/EventSink.h"
#include "Ostrel/Command.h"

// The receivers of the host's events. An owner derives from those it needs and overrides the handlers it cares about;
// events arrive on the main thread. An owner of several names the base when it advises:
//
//     CPemloxTimerEvent::DispEventAdvise(timer.Get());
//     CheckAdvise(L"COwner::CPemloxTimerEvent");

class CPemloxTimerEvent : public IDispEventSimpleImpl
{
protected:
    CPemloxTimerEvent();

    virtual void OnTimer(long /*timerId*/) {}

private:
    static const Event kEvents[];
};

// The command object sends events only to a sink that is both advised and registered.
class CPemloxCommandEvent : public IDispEventSimpleImpl
{
public:
    // After a failure the sink is neither.
    HRESULT AdviseCommand(IPemloxCommand* source);

    // Does nothing for a sink that is not registered.
    HRESULT UnadviseCommand(IPemloxCommand* source);

protected:
    CPemloxCommandEvent();

    virtual void OnCommandEvent1(IDispatch*) {}
    virtual void OnCommandEvent2(IDispatch*) {}
    virtual void OnCommandEvent3(IDispatch*) {}
    virtual void OnCommandEvent4(BSTR, short, ULONG, long, long) {}
    virtual void OnCommandEvent5(BSTR, short, ULONG, long) {}
    virtual void OnNetConnectionChanged(VARIANT_BOOL /*offline*/) {}

private:
    static const Event kEvents[];

    ULONG m_ulRegistrationId = 0;
};

class CPemloxAppLoginEvent : public IDispEventSimpleImpl
{
protected:
    CPemloxAppLoginEvent();

    virtual void OnLoginStateChange(ULONG /*state*/, void*) {}
    virtual void OnLoginEvent3(long) {}
    virtual void OnVipStateChange(ULONG /*state*/) {}
    virtual void OnLoginEvent2(ULONG) {}

private:
    static const Event kEvents[];
};

// Lets an object hear the settings shell without deriving from its sink.
struct ISetupShellCallback
{
    virtual void OnSettingEvent1(BSTR key) = 0;
    virtual void OnSettingEvent2(BSTR key) = 0;

protected:
    ~ISetupShellCallback() = default;
};

class CSetupShellEvent : public IDispEventSimpleImpl
{
protected:
    // The callback, if any, must outlive the sink.
    explicit CSetupShellEvent(ISetupShellCallback* callback = nullptr);

    // The first event names a setting that has changed.
    virtual void OnSettingEvent1(BSTR key);
    virtual void OnSettingEvent2(BSTR key);

private:
    static const Event kEvents[];

    ISetupShellCallback* const m_pCallback;
};

// Receives the events of this module's own video download manager, but for the two about VIP speed.
class CDownloadMgrEvent2 : public IDispEventSimpleImpl
{
protected:
    CDownloadMgrEvent2();

    virtual void OnDownloadStart(IDispatch* /*task*/) {}
    virtual void OnDownloadStop(IDispatch* /*task*/) {}
    virtual void OnDownloadComplete(IDispatch* /*task*/) {}
    virtual void OnDownloadErr(IDispatch* /*task*/) {}
    virtual void OnAddDownload(long /*count*/, BSTR /*firstName*/) {}
    virtual void OnDownloadSpeed(IDispatch* /*task*/, long /*speed*/, long /*vipSpeed*/) {}
    virtual void OnTotalSpeed(long /*speed*/) {}
    virtual void OnDownloadDelete(IDispatch* /*task*/) {}
    virtual void OnDownloadStatusChange(IDispatch* /*task*/) {}
    virtual void OnDiskFull(BSTR /*path*/) {}
    virtual void OnDownloadAllComplete() {}
    virtual void OnAddDownloadErr(BSTR /*vbarId*/, BSTR /*vid*/, BSTR /*message*/) {}

private:
    static const Event kEvents[];
};
