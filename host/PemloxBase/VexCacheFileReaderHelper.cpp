#include "PemloxBase/VexCacheFileReaderHelper.h"

#include "host/Core/Records.h"
#include "host/Core/Settings.h"

VexCacheFileReaderHelper& VexCacheFileReaderHelper::GetInstance()
{
    static VexCacheFileReaderHelper instance;
    return instance;
}

bool VexCacheFileReaderHelper::isVexCacheOpt() const
{
    return host::IsOn(host::kVexCacheOption);
}

// This host keeps its remote values among its settings, so there is nothing to load.
void VexCacheFileReaderHelper::LoadToggleDefault()
{
    host::RecordCall("LoadToggleDefault");
}

void VexCacheFileReaderHelper::LoadRemoteConfigJsonFile(const CStringW& path)
{
    host::RecordCall("LoadRemoteConfigJsonFile", path);
}

void VexCacheFileReaderHelper::LoadToggleJsonFile(const CStringW& path)
{
    host::RecordCall("LoadToggleJsonFile", path);
}

bool VexCacheFileReaderHelper::GetToggle(std::wstring_view key, bool defaultValue) const
{
    return host::IsOn(host::Remote(key), defaultValue);
}
