#include "Ostrel/Network.h"

#include "host/Core/BridgeSettings.h"

CStringW GetAllMac()
{
    return host::GetText(host::kMacList);
}
