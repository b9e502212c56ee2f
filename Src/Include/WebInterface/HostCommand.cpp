#include "Include/WebInterface/HostCommand.h"

#include "com/Handle.h"
#include "com/String.h"
#include "HostServices/SiblingModules.h"
#include "Ostrel/Config.h"
#include "PemloxBase/UrlCoding.h"

namespace webinterface
{
namespace
{

void OpenPurchasePage(std::wstring_view urlKey)
{
    const CStringW url = base::FormUrlEncode(GetLiveServerUrl(urlKey), CP_UTF8);
    ExecuteHostCommand(FormatText(L"pemlox://sso/minipayurl=%s", url).c_str());
}

}  // namespace

CComPtr<IHostApi> CreateHostApi()
{
    return CreateComObjectFromDll<IHostApi>(kHostApiModule, CLSID_HostApi);
}

BOOL ExecuteHostCommand(const wchar_t* command)
{
    // This is declared first so that the host's object is released while the thread still has COM.
    const ScopeExit uninitialize([initialized = SUCCEEDED(CoInitialize(nullptr))] {
        if (initialized)
            CoUninitialize();
    });

    const CComPtr<IHostApi> api = CreateHostApi();
    long status = kHostCommandAccepted;
    return api && SUCCEEDED(api->ExecuteCommand(CComBSTR(command).Get(), &status)) && status == kHostCommandAccepted;
}

void OpenMiniPay()
{
    OpenPurchasePage(L"URL_MINIPAY_PAGE");
}

void OpenMiniPayNew()
{
    OpenPurchasePage(L"URL_MINIPAY_PAGE_NEW");
}

}  // namespace webinterface
