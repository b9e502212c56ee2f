#include "host/Core/Settings.h"

#include "com/Files.h"
#include "host/Core/Internal.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

namespace host
{
namespace
{
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using Section = std::map<std::wstring, CStringW, std::less<>>;
using Sections = std::map<std::wstring, Section, std::less<>>;

CStringW ReadVariable(const wchar_t* name)
{
    std::wstring value(GetEnvironmentVariableW(name, nullptr, 0), L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size())));
    return value;
}

CStringW FindHome()
{
    CStringW home = ReadVariable(L"PEMLOX_HOME");
    if (home.empty())
        home = GetFolderOf(GetModulePath(nullptr)) + L"..\\..\\home";
    const std::filesystem::path path = std::filesystem::absolute(home.c_str()) / L"";
    return path.lexically_normal().wstring();
}

Sections ParseIni(std::string_view bytes)
{
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());

    Sections sections;
    CStringW section;
    for (const CStringW& rawLine : SplitNonEmpty(FromUtf8(bytes), L'\n'))
    {
        const CStringW line = Trim(rawLine);
        const size_t equals = line.find(L'=');
        if (line.starts_with(L'[') && line.ends_with(L']'))
            section = line.substr(1, line.size() - 2);
        else if (equals != CStringW::npos && !line.starts_with(L';'))
            sections[section][Trim(line.substr(0, equals))] = Trim(line.substr(equals + 1));
    }
    return sections;
}

struct Settings
{
    Settings()
    {
        if (const CStringW server = ReadVariable(L"PEMLOX_SERVER"); !server.empty())
            Store(kServer, server);
    }

    void Store(const Setting& setting, CStringView text)
    {
        sections[std::wstring(setting.section)][std::wstring(setting.key)] = CStringW(text);
    }

    std::mutex mutex;
    CStringW home = FindHome();
    Sections sections = ParseIni(ReadWholeFile(home + L"host.ini").value_or(""));
};

std::optional<CStringW> Find(const Setting& setting)
{
    Settings& settings = Shared<Settings>();
    const std::lock_guard lock(settings.mutex);
    const auto section = settings.sections.find(setting.section);
    if (section == settings.sections.end())
        return std::nullopt;
    const auto entry = section->second.find(setting.key);
    return entry == section->second.end() ? std::nullopt : std::optional(entry->second);
}
}  // namespace

CStringW Home()
{
    Settings& settings = Shared<Settings>();
    const std::lock_guard lock(settings.mutex);
    return settings.home;
}

CStringW LogFile()
{
    return Home() + L"Log\\Pemlox.log";
}

CStringW GetText(const Setting& setting)
{
    return Find(setting).value_or(CStringW(setting.defaultValue));
}

CStringW GetFolder(const Setting& setting)
{
    return Find(setting).value_or(Home().append(setting.defaultValue));
}

int64_t GetNumber(const Setting& setting, int64_t fallback)
{
    const std::string text = ToUtf8(GetText(setting));
    if (text == "true" || text == "false")
        return text == "true" ? 1 : 0;

    int64_t number = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end ? number : fallback;
}

bool IsOn(const Setting& setting, bool fallback)
{
    return GetNumber(setting, fallback ? 1 : 0) != 0;
}

std::vector<std::string> GetList(const Setting& setting)
{
    const std::vector<CStringW> pieces = SplitNonEmpty(GetText(setting), L';');
    std::vector<std::string> entries(pieces.size());
    std::ranges::transform(pieces, entries.begin(), ToUtf8);
    return entries;
}

bool MatchesList(const Setting& patterns, std::string_view text)
{
    return std::ranges::any_of(GetList(patterns),
                               [&](const std::string& pattern) { return text.find(pattern) != std::string::npos; });
}

void Set(const Setting& setting, CStringView text)
{
    Settings& settings = Shared<Settings>();
    const std::lock_guard lock(settings.mutex);
    settings.Store(setting, text);
}

void SetNumber(const Setting& setting, int64_t number)
{
    Set(setting, std::to_wstring(number));
}

void ResetSettings(const CStringW& home)
{
    Settings& settings = Shared<Settings>();
    const std::lock_guard lock(settings.mutex);
    settings.home = home;
    settings.sections.clear();
}

}  // namespace host
