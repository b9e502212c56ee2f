#pragma once

#include "com/ComPtr.h"
#include "com/String.h"
#include "host/Core/Api.h"
#include "Ostrel/Command.h"
#include "Rostel/SetupShell.h"
#include "Wendrel/AppLogin.h"

// The host's event sources, one of each in the process. Events are fired on the main thread, before the call returns.
namespace host
{

HOST_API CComPtr<IPemloxSetting> SettingSource();
HOST_API CComPtr<IPemloxCommand> CommandSource();
HOST_API CComPtr<IPemloxAppLogin> LoginSource();

HOST_API void FireSettingChanged(CStringView key);
HOST_API void FireLoginChanged(bool loggedIn);

// These first set kOnline and kVipLevel.
HOST_API void FireNetworkChanged(bool online);
HOST_API void FireVipChanged(bool vip);

}  // namespace host
