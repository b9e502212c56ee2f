#pragma once

#include "Brenmar/Api.h"
#include "KoStrand/StringAdapter.h"

#include <cstdint>
#include <string_view>

namespace business
{

// Receives the experiment that a value belongs to, for callers that report it.
struct ExperimentInfo;

// Each getter answers the default for an unknown key and may be called on any thread.
BRENMAR_API KoStrand::CStringAdapter GetRemoteConfig(std::wstring_view key, std::wstring_view defaultValue,
                                                     ExperimentInfo* experiment = nullptr);
BRENMAR_API bool GetRemoteConfigBoolean(std::wstring_view key, bool defaultValue, ExperimentInfo* experiment = nullptr);
BRENMAR_API int64_t GetRemoteConfigInt64(std::wstring_view key, int64_t defaultValue,
                                         ExperimentInfo* experiment = nullptr);
BRENMAR_API bool GetRemoteIfLocalEmptyBool(std::wstring_view key, bool defaultValue,
                                           ExperimentInfo* experiment = nullptr);
BRENMAR_API bool GetToggle(std::wstring_view key, bool defaultValue, ExperimentInfo* experiment = nullptr);

// These read one member of a configuration value that is an object.
BRENMAR_API bool GetToggleFromConfigJson2(std::wstring_view key, std::wstring_view subKey, bool defaultValue,
                                          ExperimentInfo* experiment = nullptr);
BRENMAR_API int GetIntFromConfigJson2(std::wstring_view key, std::wstring_view subKey, int defaultValue,
                                      ExperimentInfo* experiment = nullptr);

}  // namespace business
