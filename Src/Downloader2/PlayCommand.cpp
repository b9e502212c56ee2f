/*
 * Builds the command that plays a record, and the URL that an internet shortcut holds for it.
 * BuildPlayCommand prefers the local file and otherwise describes the video by its ids and
 * parameters. BuildShortcutUrl reworks such a command: it takes the title out, adds the shortcut's
 * path and the statistics parameters, and puts the title back at the end.
 */
#include "Downloader2/PlayCommand.h"

#include "HostServices/HostIdentity.h"
#include "HostServices/OutsideText.h"
#include "PemloxBase/UrlCoding.h"

#include <utility>

namespace
{
constexpr wchar_t kShortcutParameter[] = L"&locallnk=";

CStringW Encode(const CStringW& text)
{
    return base::UrlEncode(text, CP_UTF8);
}

CStringW BuildCachePlayCommand(const CBaseVideoInfo& record)
{
    const CStringW vid = EscapeCommandValue(record.m_strVid);
    CStringW command = record.m_strVBarId.empty() ? FormatText(L"pemlox://sso/videoid=%s&defsrc=7", vid)
                                                  : FormatText(L"pemlox://sso/vbarid=%s&videoid=%s&defsrc=7",
                                                               EscapeCommandValue(record.m_strVBarId), vid);

    const std::pair<const wchar_t*, CStringW> parameters[] = {
        {L"&defn=", record.m_strFormatName},
        {L"&lvid=", record.m_strLinkVid},
        {L"&streamtype=", record.m_bHls ? L"hls" : L"mp4"},
        {L"&is_encode_video=", record.m_bPxv ? L"" : L"1"},
        {L"&keyid=", record.m_strKeyId},
        {L"&formatid=", record.m_strFormatId},
        {L"&sshot=", Encode(std::to_wstring(record.m_nScreenshot))},
        {kShortcutParameter, Encode(record.m_strShortcutFile)},
        {L"&encodedtitle=", Encode(record.m_strFullName)},
        {L"&encodedcdnurl=", Encode(record.m_strCdnUrl)},  // The stored URL is encoded already.
        {L"&title=", record.m_strFullName},
    };
    // An empty value is left out together with its key, so "&is_encode_video=" appears only for a
    // record without m_bPxv. Values that went through Encode above are escaped here as well.
    for (const auto& [key, value] : parameters)
    {
        if (!value.empty())
            command += key + EscapeCommandValue(value);
    }
    return command;
}

// Splits a command into its first title parameter, which may be missing, and the rest.
std::pair<CStringW, CStringW> TakeTitleOut(const CStringW& command)
{
    // The parameters begin after the last slash, so no value may contain a plain one. Without any
    // slash rfind gives npos, and adding 1 wraps to 0, which makes the whole command parameters.
    const size_t parametersStart = command.rfind(L'/') + 1;
    CStringW title;
    CStringW rest = command.substr(0, parametersStart);
    const wchar_t* separator = L"";
    for (const CStringW& parameter : SplitNonEmpty(command.substr(parametersStart), L'&'))
    {
        if (title.empty() && parameter.starts_with(L"title="))
            title = parameter;
        else
            rest += std::exchange(separator, L"&") + parameter;
    }
    return {title, rest};
}
}  // namespace

CStringW BuildPlayCommand(const CBaseVideoInfo& record)
{
    if (record.HasLocalFile())
        return FormatText(L"pemlox://playlocal/file=%s&pathencoded=1", Encode(record.m_strLocalFile));
    return record.m_strVid.empty() ? CStringW() : BuildCachePlayCommand(record);
}

CStringW BuildShortcutUrl(const CStringW& playCommand, const CStringW& shortcutPath)
{
    if (playCommand.empty())
        return {};

    auto [title, url] = TakeTitleOut(playCommand);
    // A record with a shortcut file has put this parameter into its command already, and it must
    // not appear twice.
    if (url.find(kShortcutParameter) == CStringW::npos)
        url += kShortcutParameter + Encode(shortcutPath);
    // The title still carries its "title=" key, so it needs none here.
    return FormatText(L"%s&stag=%s&playstatisic=%s&%s", url, kStatisticsTag,
                      base::FormUrlEncode(L"scene=DOWNLOAD", CP_UTF8), title);
}
