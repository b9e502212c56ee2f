#pragma once

#include "Brenmar/Api.h"
#include "Brenmar/DataTransport.h"

namespace business
{

// Called in this order before the first transfer. Calling them again does no harm.
BRENMAR_API bool LoadP2PDownloadProxyLibrary(const char* instanceName);
BRENMAR_API bool StartP2PDownloadProxy(int mode);

// Null without a proxy. The objects last as long as the process.
BRENMAR_API hvdlproxy::IHVDataTransportFactory* GetP2PDownloadInternalFactory();
BRENMAR_API hvdlproxy::IHVDataTransportMgr* GetP2PDownloadInternalTransportMgr();

}  // namespace business
