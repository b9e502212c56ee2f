#pragma once

#include "com/String.h"
#include "PemloxBase/Api.h"

namespace base
{

PEMLOXBASE_API CStringW GetOsVersionNumber();

// The versions of the messaging applications that are installed.
PEMLOXBASE_API CStringW GetPalvoVersion();
PEMLOXBASE_API CStringW GetPalvoBetaVersion();
PEMLOXBASE_API CStringW GetHolmVersion();

}  // namespace base
