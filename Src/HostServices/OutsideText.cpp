#include "HostServices/OutsideText.h"

#include <algorithm>

namespace
{
constexpr wchar_t kDelete = 0x7F;
constexpr wchar_t kHarmless = L'_';
constexpr std::wstring_view kReservedInFileNames = L"\\/:*?\"<>|";
constexpr std::wstring_view kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
constexpr std::wstring_view kNumberedDevices[] = {L"COM", L"LPT"};
constexpr std::wstring_view kDeviceDigits = L"0123456789¹²³";

bool IsControl(wchar_t character)
{
    return character < L' ' || character == kDelete;
}

bool IsUnreserved(char unit)
{
    return (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z') || (unit >= '0' && unit <= '9') ||
           std::string_view("-._~").find(unit) != std::string_view::npos;
}

void AppendEncoded(CStringW& text, unsigned char unit)
{
    constexpr std::wstring_view kHexDigits = L"0123456789ABCDEF";
    text += L'%';
    text += kHexDigits[unit / kHexDigits.size()];
    text += kHexDigits[unit % kHexDigits.size()];
}

// Windows ignores the extension, and blanks before it, when it looks for a device.
bool NamesDevice(std::wstring_view name)
{
    std::wstring_view stem = name.substr(0, name.find(L'.'));
    while (stem.ends_with(L' '))
        stem.remove_suffix(1);

    const auto isStem = [&stem](std::wstring_view device) { return EqualsIgnoreCase(stem, device); };
    if (stem.empty() || kDeviceDigits.find(stem.back()) == std::wstring_view::npos)
        return std::ranges::any_of(kDevices, isStem);

    stem.remove_suffix(1);
    return std::ranges::any_of(kNumberedDevices, isStem);
}
}  // namespace

CStringW EscapeCommandValue(CStringView value)
{
    CStringW escaped;
    for (const wchar_t character : value)
    {
        if (character == L'&' || character == L'=' || IsControl(character))
            AppendEncoded(escaped, static_cast<unsigned char>(character));
        else
            escaped += character;
    }
    return escaped;
}

CStringW PercentEncode(CStringView id)
{
    CStringW encoded;
    for (const char unit : ToUtf8(id))
    {
        if (IsUnreserved(unit))
            encoded += static_cast<wchar_t>(unit);
        else
            AppendEncoded(encoded, static_cast<unsigned char>(unit));
    }
    return encoded;
}

CStringW FillUrlTemplate(CStringView urlTemplate, CStringView text)
{
    constexpr std::wstring_view kPlaceholder = L"%s";
    constexpr std::wstring_view kPercentSign = L"%%";

    CStringW url;
    while (!urlTemplate.empty())
    {
        if (urlTemplate.starts_with(kPlaceholder))
        {
            url += text;
            urlTemplate.remove_prefix(kPlaceholder.size());
            continue;
        }
        url += urlTemplate.front();
        urlTemplate.remove_prefix(urlTemplate.starts_with(kPercentSign) ? kPercentSign.size() : 1);
    }
    return url;
}

size_t LongestNameIn(CStringView folder)
{
    return std::min(kLongestPathComponent, kLongestPath - std::min(folder.size(), kLongestPath));
}

bool IsPlainFileName(CStringView name)
{
    return !name.empty() && name.compare(MakePathComponent(name)) == 0;
}

CStringW MakePathComponent(CStringView name)
{
    // Windows trims trailing dots and blanks, so ".. " and "..." are no safer than "..".
    const bool onlyDotsAndBlanks = name.find_first_not_of(L". ") == std::wstring_view::npos;

    CStringW component;
    for (const wchar_t character : name)
    {
        const bool reserved = IsControl(character) || kReservedInFileNames.find(character) != std::wstring_view::npos;
        component += reserved || onlyDotsAndBlanks ? kHarmless : character;
    }
    if (NamesDevice(component))
        component.insert(0, 1, kHarmless);
    return component;
}
