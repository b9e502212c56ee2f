#pragma once

#include "com/Module.h"
#include "Module/Resource.h"

#include <vector>

// The DLL's module object: its AppID, and the classes that it serves and registers.
class CDownloadMgrModule : public CAtlDllModuleT<CDownloadMgrModule>
{
public:
    static constexpr GUID kAppId = {0x44DB4CE0, 0x04D7, 0x4AB6, {0xB4, 0xF8, 0x94, 0xE0, 0xF4, 0x47, 0x9B, 0x5C}};
    static inline const wchar_t* const kAppIdScript = MAKEINTRESOURCEW(IDR_PEMLOXDOWNLOAD);

    static std::vector<ObjectMapEntry> ObjectMap();
};
