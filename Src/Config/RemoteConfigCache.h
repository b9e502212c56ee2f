#pragma once

#include "com/String.h"
#include "PemloxBase/VexCacheFileReaderHelper.h"

#include <map>
#include <string>

// The experiment that a value or a toggle belongs to.
struct ExpData
{
    int sGrayPolicyId = 0;
    std::string expName;
};

// The remote configuration and toggles as the host last cached them on disk, for code that runs before the business
// library is ready. Each file is loaded once; one that is missing or malformed reads as empty and is tried again by the
// next Reload. One thread at a time.
class RemoteConfigCache
{
public:
    using Experiments = std::map<CStringW, ExpData>;

    explicit RemoteConfigCache(bool collectExperiments = false) : m_bCollectExperiments(collectExperiments) {}

    void Reload();

    // The key to read in place of this one, by the alias list that is loaded.
    CStringW ResolveKeyAlias(const CStringW& key) const;

    // Loads what is not loaded yet, and follows the alias list.
    bool GetToggle(const CStringW& key, bool defaultValue);

    const Experiments& ValueExperiments() const { return m_values.experiments; }
    const Experiments& ToggleExperiments() const { return m_toggles.experiments; }

private:
    template <class Value>
    struct CachedFile
    {
        std::map<CStringW, Value> entries;
        Experiments experiments;
        bool loaded = false;
    };

    using HostLoader = void (VexCacheFileReaderHelper::*)(const CStringW& path);

    template <class Value>
    void Parse(const CStringW& path, const char* field, HostLoader hostLoader, CachedFile<Value>& file) const;
    void ParseAliases();

    const bool m_bCollectExperiments;
    CachedFile<std::string> m_values;
    CachedFile<int> m_toggles;
    std::map<CStringW, CStringW> m_mapAliases;
};
