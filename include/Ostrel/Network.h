#pragma once

#include "com/String.h"
#include "Ostrel/Api.h"

// The machine's MAC addresses, in one text.
OSTREL_API CStringW GetAllMac();
