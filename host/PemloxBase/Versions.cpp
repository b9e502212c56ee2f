#include "PemloxBase/Versions.h"

#include "host/Core/BridgeSettings.h"

namespace base
{

CStringW GetOsVersionNumber()
{
    return host::GetText(host::kOsVersion);
}

CStringW GetPalvoVersion()
{
    return host::GetText(host::kPalvoVersion);
}

CStringW GetPalvoBetaVersion()
{
    return host::GetText(host::kPalvoBetaVersion);
}

CStringW GetHolmVersion()
{
    return host::GetText(host::kHolmVersion);
}

}  // namespace base
