#include "Config/RemoteConfigCache.h"

#include "com/Files.h"
#include "Config/ParseJson.h"
#include "Config/ProductFolders.h"

#include <optional>

namespace
{
constexpr int kToggleOn = 2;

std::optional<Json::Value> ParseObject(std::string_view text)
{
    std::optional<Json::Value> root = ParseJson(text);
    if (root && !root->isObject())
        root.reset();
    return root;
}

// Nothing unless `object` is one, and has a member of that name and type.
template <class Value>
std::optional<Value> ReadMember(const Json::Value& object, const std::string& name)
{
    if (!object.isObject() || !object[name].is<Value>())
        return std::nullopt;
    return object[name].as<Value>();
}

ExpData ReadExperiment(const Json::Value& data)
{
    return {ReadMember<int>(data, "sGrayPolicyId").value_or(0), ReadMember<std::string>(data, "expName").value_or("")};
}
}  // namespace

void RemoteConfigCache::Reload()
{
    if (m_toggles.loaded)
        return;

    VexCacheFileReaderHelper& hostReader = VexCacheFileReaderHelper::GetInstance();
    if (hostReader.isVexCacheOpt())
    {
        hostReader.LoadToggleDefault();
        return;
    }

    if (!m_values.loaded)
    {
        Parse(GetRemoteConfigFilePath(), "value", &VexCacheFileReaderHelper::LoadRemoteConfigJsonFile, m_values);
        ParseAliases();
    }
    Parse(GetToggleFilePath(), "status", &VexCacheFileReaderHelper::LoadToggleJsonFile, m_toggles);
}

CStringW RemoteConfigCache::ResolveKeyAlias(const CStringW& key) const
{
    const auto alias = m_mapAliases.find(key);
    return alias == m_mapAliases.end() ? key : alias->second;
}

bool RemoteConfigCache::GetToggle(const CStringW& key, bool defaultValue)
{
    Reload();
    const auto toggle = m_toggles.entries.find(ResolveKeyAlias(key));
    return toggle == m_toggles.entries.end() ? defaultValue : toggle->second == kToggleOn;
}

template <class Value>
void RemoteConfigCache::Parse(const CStringW& path, const char* field, HostLoader hostLoader,
                              CachedFile<Value>& file) const
{
    // The host may turn its cache option on at any moment, and the files are its own from then on.
    if (VexCacheFileReaderHelper& hostReader = VexCacheFileReaderHelper::GetInstance(); hostReader.isVexCacheOpt())
    {
        (hostReader.*hostLoader)(path);
        return;
    }

    const std::optional<Json::Value> root = ParseObject(ReadWholeFile(path).value_or(""));
    if (!root)
        return;

    for (auto member = root->begin(); member != root->end(); ++member)
    {
        std::optional<Value> value = ReadMember<Value>(*member, field);
        if (!value)
            continue;
        const CStringW key = FromUtf8(member.name());
        file.entries[key] = std::move(*value);
        if (m_bCollectExperiments && (*member)["exp_data"].isObject())
            file.experiments[key] = ReadExperiment((*member)["exp_data"]);
    }
    file.loaded = true;
}

void RemoteConfigCache::ParseAliases()
{
    const auto text = m_values.entries.find(L"pc_key_alias_list");
    const std::optional<Json::Value> list = text == m_values.entries.end() ? std::nullopt : ParseObject(text->second);
    if (!list)
        return;

    for (const std::string& key : list->getMemberNames())
    {
        if (const std::optional<std::string> alias = ReadMember<std::string>(*list, key))
            m_mapAliases[FromUtf8(key)] = FromUtf8(*alias);
    }
}
