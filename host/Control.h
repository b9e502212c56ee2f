#pragma once

#include "host/Core/Backend.h"
#include "host/Core/BridgeSettings.h"
#include "host/Core/Clock.h"
#include "host/Core/Events.h"
#include "host/Core/Modules.h"
#include "host/Core/Records.h"
#include "host/Core/Replies.h"
#include "host/Core/Settings.h"
#include "host/Core/Threads.h"

// The stand-in host's libraries are thin fronts on the state in HostCore.dll. This header gathers what a test can see
// and steer there. Any thread may call a function that does not say otherwise.
namespace host
{

// Starts the host afresh for a test, on the main thread and while nothing is outstanding: the given home, no settings,
// a manual clock, recording on, and one reply thread, so that replies keep their order. There is no back end: a request
// that no script answers gets a 404 until kServer or kUseCatalogue is set.
HOST_API void TakeControl(const CStringW& home);

HOST_API bool IsUnderControl();

}  // namespace host
