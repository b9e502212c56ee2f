/*
 * Translates a format name such as "shd" into its bitrate name or its Chinese name. Both public
 * functions share one table and one lookup, and differ only in the column they pass as a pointer
 * to member.
 */
#include "Brenmar/FormatNames.h"

#include <algorithm>

namespace business
{
namespace
{
struct Format
{
    const wchar_t* name;
    const wchar_t* bitrateName;
    const wchar_t* chineseName;
};

// Chinese names are not unique: "shd" and "sshd" share one, so they cannot be mapped back to a
// format.
constexpr Format kFormats[] = {
    {L"sd", L"270P", L"标清"},    {L"hd", L"480P", L"高清"},   {L"shd", L"720P", L"超清"},
    {L"sshd", L"720P+", L"超清"}, {L"fhd", L"1080P", L"蓝光"}, {L"hdr10", L"HDR", L"高动态"},
    {L"uhd", L"4K", L"超高清"},
};

// An unknown format goes by its own name.
CStringW GetDisplayName(const CStringW& formatName, const wchar_t* Format::*displayName)
{
    const Format* format = std::ranges::find_if(kFormats, [&](const Format& each) { return formatName == each.name; });
    return format == std::end(kFormats) ? formatName : CStringW(format->*displayName);
}
}  // namespace

CStringW GetVFormatBitrateName(const CStringW& formatName)
{
    return GetDisplayName(formatName, &Format::bitrateName);
}

CStringW GetVFormatChineseName(const CStringW& formatName)
{
    return GetDisplayName(formatName, &Format::chineseName);
}

}  // namespace business
