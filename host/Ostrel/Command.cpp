#include "Ostrel/Command.h"

#include "host/Core/Events.h"
#include "host/Core/Modules.h"

HRESULT GetCommuInst(IPemloxCommand** command)
{
    return host::HandOut(L"GetCommuInst", command, host::CommandSource);
}
