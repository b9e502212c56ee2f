#pragma once

#include "com/String.h"
#include "com/Windows.h"
#include "PemloxBase/Api.h"

namespace base
{

PEMLOXBASE_API bool GetOnLine();
PEMLOXBASE_API bool IsEnableUAC();

// The host's version as users see it; may be empty.
PEMLOXBASE_API CStringW GetPemloxFriendlyVersion();

// The host's own key, relative to HKEY_CURRENT_USER and without a trailing backslash.
PEMLOXBASE_API CStringW GetRegPemloxRootPath();

PEMLOXBASE_API void SetThreadDescription(HANDLE thread, const wchar_t* description);

}  // namespace base
