#include "HostServices/HostEvents.h"

#include "HostServices/SiblingModules.h"
#include "Log/Log.h"
#include "Tarvic/HostEvent.h"

void webinterface::pemloxEvent::NotifyObservers(const CComBSTR& event, const CComBSTR& param)
{
    LOG_INFO(L"[%s]event=%s,param=%s", event, param);
    if (const auto hostEvent = CreateComObjectFromDll<IHostEvent>(kHostEventModule, CLSID_HostEvent))
        hostEvent->Notify(event.Get(), param.Get(), 0, 0);
}
