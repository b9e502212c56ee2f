/*
 * Answers version queries from the host's settings and passes commands on to the host.
 */
#include "host/Tarvic/HostApi.h"

#include "host/Core/BridgeSettings.h"
#include "host/Core/Commands.h"
#include "host/Core/Records.h"

HRESULT CHostApi::GetBuildVersion(BSTR* version)
{
    return CopyToBstr(host::GetText(host::kBuildVersion), version);
}

HRESULT CHostApi::ExecuteCommand(BSTR command, long* status)
{
    // The command runs first, but the status comes from a setting and not from its outcome.
    host::RunCommand(command);
    return CopyToResult(static_cast<long>(host::GetNumber(host::kCommandStatus)), status);
}

HRESULT CHostApi::GetVersionNumber(int* number)
{
    return CopyToResult(static_cast<int>(host::GetNumber(host::kVersionNumber)), number);
}

void CHostApi::FinalRelease()
{
    // If the query fails, this starting value remains and 0 is recorded.
    APTTYPE type = APTTYPE_CURRENT;
    APTTYPEQUALIFIER qualifier = APTTYPEQUALIFIER_NONE;
    CoGetApartmentType(&type, &qualifier);
    host::RecordCall("HostApi.FinalRelease", type == APTTYPE_STA || type == APTTYPE_MAINSTA);
}
