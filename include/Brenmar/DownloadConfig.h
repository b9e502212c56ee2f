#pragma once

#include "Brenmar/Api.h"
#include "com/String.h"

namespace business
{

// The tips module is a host process that downloads nothing.
BRENMAR_API bool IsCurrentModuleEqualToTipsModule();

// The settings section of "NewMaxTaskNum".
BRENMAR_API CStringW GetNewDownloadNumSessionName();

// The folder of the proxy's video cache. It need not end in a backslash.
BRENMAR_API CStringW GetVODCacheDir();

// The folder of general-file downloads, normally with a trailing backslash. It may be empty or missing.
BRENMAR_API CStringW GetGameDownloadPath();

// Where the error text of a failed video is requested.
BRENMAR_API CStringW GetDownloadTextReqUrl();

}  // namespace business
