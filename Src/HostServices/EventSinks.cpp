#include "HostServices/EventSinks.h"

#include "DownloadMgr.h"
#include "Ostrel/Timer.h"
#include "Rostel/SetupShell.h"
#include "Wendrel/AppLogin.h"

#include <utility>

const IDispEventSimpleImpl::Event CPemloxTimerEvent::kEvents[] = {
    On<&CPemloxTimerEvent::OnTimer>(1),
};

CPemloxTimerEvent::CPemloxTimerEvent() : IDispEventSimpleImpl(DIID__IPemloxTimerEvents, kEvents) {}

const IDispEventSimpleImpl::Event CPemloxCommandEvent::kEvents[] = {
    On<&CPemloxCommandEvent::OnCommandEvent1>(1), On<&CPemloxCommandEvent::OnCommandEvent2>(2),
    On<&CPemloxCommandEvent::OnCommandEvent3>(3), On<&CPemloxCommandEvent::OnCommandEvent4>(4),
    On<&CPemloxCommandEvent::OnCommandEvent5>(5), On<&CPemloxCommandEvent::OnNetConnectionChanged>(6),
};

CPemloxCommandEvent::CPemloxCommandEvent() : IDispEventSimpleImpl(DIID__IPemloxCommandEvents, kEvents) {}

HRESULT CPemloxCommandEvent::AdviseCommand(IPemloxCommand* source)
{
    if (const HRESULT result = DispEventAdvise(source); FAILED(result))
        return result;

    // UnadviseCommand would pass over an unregistered sink, which would then hold its owner for good.
    const HRESULT result = source->RegisterCommandSink(EventCookie(), &m_ulRegistrationId);
    if (FAILED(result))
        DispEventUnadvise(source);
    return result;
}

HRESULT CPemloxCommandEvent::UnadviseCommand(IPemloxCommand* source)
{
    if (m_ulRegistrationId == 0)
        return S_OK;
    if (source)
        source->UnregisterCommandSink(std::exchange(m_ulRegistrationId, 0));
    return DispEventUnadvise(source);
}

const IDispEventSimpleImpl::Event CPemloxAppLoginEvent::kEvents[] = {
    On<&CPemloxAppLoginEvent::OnLoginStateChange>(1),
    On<&CPemloxAppLoginEvent::OnLoginEvent2>(2),
    On<&CPemloxAppLoginEvent::OnLoginEvent3>(3),
    On<&CPemloxAppLoginEvent::OnVipStateChange>(4),
};

CPemloxAppLoginEvent::CPemloxAppLoginEvent() : IDispEventSimpleImpl(DIID__IPemloxAppLoginEvents, kEvents) {}

const IDispEventSimpleImpl::Event CSetupShellEvent::kEvents[] = {
    On<&CSetupShellEvent::OnSettingEvent1>(1),
    On<&CSetupShellEvent::OnSettingEvent2>(2),
};

CSetupShellEvent::CSetupShellEvent(ISetupShellCallback* callback)
    : IDispEventSimpleImpl(DIID__IPemloxSettingEvents, kEvents), m_pCallback(callback)
{
}

void CSetupShellEvent::OnSettingEvent1(BSTR key)
{
    if (m_pCallback)
        m_pCallback->OnSettingEvent1(key);
}

void CSetupShellEvent::OnSettingEvent2(BSTR key)
{
    if (m_pCallback)
        m_pCallback->OnSettingEvent2(key);
}

const IDispEventSimpleImpl::Event CDownloadMgrEvent2::kEvents[] = {
    On<&CDownloadMgrEvent2::OnDownloadStart>(1),        On<&CDownloadMgrEvent2::OnDownloadStop>(2),
    On<&CDownloadMgrEvent2::OnDownloadComplete>(3),     On<&CDownloadMgrEvent2::OnDownloadDelete>(4),
    On<&CDownloadMgrEvent2::OnDownloadErr>(5),          On<&CDownloadMgrEvent2::OnAddDownload>(6),
    On<&CDownloadMgrEvent2::OnDownloadSpeed>(7),        On<&CDownloadMgrEvent2::OnTotalSpeed>(8),
    On<&CDownloadMgrEvent2::OnDownloadStatusChange>(9), On<&CDownloadMgrEvent2::OnDiskFull>(10),
    On<&CDownloadMgrEvent2::OnDownloadAllComplete>(11), On<&CDownloadMgrEvent2::OnAddDownloadErr>(12),
};

CDownloadMgrEvent2::CDownloadMgrEvent2() : IDispEventSimpleImpl(DIID__IDownloadManagerEvents2, kEvents) {}
