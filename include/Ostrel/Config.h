#pragma once

#include "com/String.h"
#include "com/Windows.h"
#include "Ostrel/Api.h"

#include <string_view>

enum tagPEMLOX_CONFIG_TYPE
{
    PEMLOX_CONFIG_USER = 0,
    PEMLOX_CONFIG_SERVER = 1,
};

// Each getter answers the default for a setting that is not there.
OSTREL_API DWORD GetConfigDword(std::wstring_view section, std::wstring_view key, DWORD defaultValue,
                                tagPEMLOX_CONFIG_TYPE type);
OSTREL_API int GetConfigInt(std::wstring_view section, std::wstring_view key, int defaultValue,
                            tagPEMLOX_CONFIG_TYPE type);
OSTREL_API CStringW GetConfigString(std::wstring_view section, std::wstring_view key, std::wstring_view defaultValue,
                                    tagPEMLOX_CONFIG_TYPE type, int flags = 0);

OSTREL_API void WriteConfigInt(std::wstring_view section, std::wstring_view key, int value, tagPEMLOX_CONFIG_TYPE type);

// A URL template in which "%s" stands for one text; empty for an unknown key.
OSTREL_API CStringW GetLiveServerUrl(std::wstring_view key);

OSTREL_API CStringW Zv_GetProtocolVersionNumber();
