#pragma once

#include "com/Bstr.h"

namespace webinterface::pemloxEvent
{

// Sends a named event with its JSON parameter to the host's web pages, which may call back before this returns. Main
// thread only.
void NotifyObservers(const CComBSTR& event, const CComBSTR& param);

}  // namespace webinterface::pemloxEvent
