#pragma once

// Everything includes Windows through this header, so that its parts always come in one order.
#include <windows.h>

#include <ole2.h>

#include <ocidl.h>
#include <olectl.h>
