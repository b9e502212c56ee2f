#include "Brenmar/RemoteConfig.h"

#include "host/Core/Settings.h"

namespace business
{
namespace
{
std::wstring MemberKey(std::wstring_view key, std::wstring_view subKey)
{
    return std::wstring(key).append(L".").append(subKey);
}
}  // namespace

KoStrand::CStringAdapter GetRemoteConfig(std::wstring_view key, std::wstring_view defaultValue, ExperimentInfo*)
{
    return KoStrand::CStringAdapter(host::GetText(host::Remote(key, defaultValue)));
}

bool GetRemoteConfigBoolean(std::wstring_view key, bool defaultValue, ExperimentInfo*)
{
    return host::IsOn(host::Remote(key), defaultValue);
}

int64_t GetRemoteConfigInt64(std::wstring_view key, int64_t defaultValue, ExperimentInfo*)
{
    return host::GetNumber(host::Remote(key), defaultValue);
}

bool GetRemoteIfLocalEmptyBool(std::wstring_view key, bool defaultValue, ExperimentInfo*)
{
    return GetRemoteConfigBoolean(key, defaultValue);
}

bool GetToggle(std::wstring_view key, bool defaultValue, ExperimentInfo*)
{
    return GetRemoteConfigBoolean(key, defaultValue);
}

bool GetToggleFromConfigJson2(std::wstring_view key, std::wstring_view subKey, bool defaultValue, ExperimentInfo*)
{
    return GetRemoteConfigBoolean(MemberKey(key, subKey), defaultValue);
}

int GetIntFromConfigJson2(std::wstring_view key, std::wstring_view subKey, int defaultValue, ExperimentInfo*)
{
    return static_cast<int>(GetRemoteConfigInt64(MemberKey(key, subKey), defaultValue));
}

}  // namespace business
