#pragma once

#include "com/ComPtr.h"
#include "Tarvic/HostApi.h"

namespace webinterface
{

// A new object; null when it cannot be made.
CComPtr<IHostApi> CreateHostApi();

// Whether the host accepted the URL-scheme command, which may be null. Any thread may call this.
BOOL ExecuteHostCommand(const wchar_t* command);

// Each opens a purchase page.
void OpenMiniPay();
void OpenMiniPayNew();

}  // namespace webinterface
