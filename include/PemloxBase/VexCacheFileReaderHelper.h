#pragma once

#include "com/String.h"
#include "PemloxBase/Api.h"

#include <string_view>

// The host's own reader of the cached configuration and toggle files. While its cache option is on, modules leave
// those files to it.
class PEMLOXBASE_API VexCacheFileReaderHelper
{
public:
    static VexCacheFileReaderHelper& GetInstance();

    bool isVexCacheOpt() const;

    void LoadToggleDefault();
    void LoadRemoteConfigJsonFile(const CStringW& path);
    void LoadToggleJsonFile(const CStringW& path);

    bool GetToggle(std::wstring_view key, bool defaultValue) const;
};
