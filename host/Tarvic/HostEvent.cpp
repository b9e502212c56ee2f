#include "Tarvic/HostEvent.h"

#include "host/Core/Records.h"
#include "host/Front/ComServer.h"
#include "host/Tarvic/HostApi.h"

namespace
{
// This host has no web pages to pass an event on to.
class CHostEvent : public IHostEvent, public CComObjectRootEx
{
public:
    COM_MAP(IHostEvent);

    HRESULT STDMETHODCALLTYPE Notify(BSTR event, BSTR param, long /*target*/, long /*flags*/) override
    {
        host::Record([&](host::Records& records) { records.notifications.push_back({ToUtf8(event), ToUtf8(param)}); });
        return S_OK;
    }
};
}  // namespace

std::vector<host::ServedClass> host::ServedClasses()
{
    return {Serve<CHostEvent>(CLSID_HostEvent), Serve<CHostApi>(CLSID_HostApi)};
}
