#include "Include/WebInterface/LaunchCommandInfo.h"

#include "Include/WebInterface/LaunchKeys.h"
#include "PemloxBase/Paths.h"
#include "PemloxBase/System.h"
#include "PemloxBase/Text.h"

#include <algorithm>
#include <cwchar>
#include <span>

namespace
{

constexpr std::wstring_view kPlayLocalForm = L"pemlox://playlocal/";
constexpr std::wstring_view kDunmereForm = L"dunmere://sso/";
constexpr std::wstring_view kToastForm = L"pemlox://toast/";
constexpr std::wstring_view kFullForms[] = {L"pemlox://sso/", L"pemloxex://sso/", kPlayLocalForm, kDunmereForm};
constexpr std::wstring_view kLinkImage = L"&img_url=";

bool Contains(const CStringW& command, std::wstring_view text)
{
    return command.find(text) != CStringW::npos;
}

bool IsAsciiLetterOrDigit(wchar_t character)
{
    return (character >= L'a' && character <= L'z') || (character >= L'A' && character <= L'Z') ||
           (character >= L'0' && character <= L'9');
}

void ReadKeys(std::span<const launch::CKey> keys, const CStringW& command, CLaunchCommandInfo& info)
{
    for (const launch::CKey& key : keys)
        key.Read(command, info);
}

bool IsLink(const CStringW& command)
{
    const size_t image = command.find(kLinkImage);
    return image != CStringW::npos && image > 0;
}

LaunchLinkInfo ReadLink(const CStringW& command)
{
    LaunchLinkInfo link;
    link.url = command.substr(0, std::min(command.find(kLinkImage), command.find(L"&name=")));
    launch::Text(link.name, launch::FindValue(command, L"name="));
    launch::Text(link.imageUrl, launch::FindValue(command, L"img_url="));
    link.valid = !link.name.empty() && !link.imageUrl.empty();
    return link;
}

// This key ends in "vid=", and would be taken for the vid.
CStringW WithoutHistoryVidPair(const CStringW& command)
{
    const size_t pair = ToLower(command).find(L"treatvidashistoryvid=");
    if (pair == CStringW::npos)
        return command;
    if (const size_t separator = command.find(L'&', pair); separator != CStringW::npos)
        return command.substr(0, pair) + command.substr(separator + 1);
    return command.substr(0, pair > 0 ? pair - 1 : 0);
}

void DecodeLocalFile(CLaunchCommandInfo& info)
{
    if (info.pathEncoded)
        info.localFile = launch::Decode(info.localFile, CP_UTF8);
}

void ReadIdentity(const CStringW& command, CLaunchCommandInfo& info)
{
    ReadKeys(launch::kIdentityKeys, command, info);
    launch::TextFallback(info.vid, launch::FindValue(WithoutHistoryVidPair(command), L"vid="));

    if (Contains(command, kPlayLocalForm))
        ReadKeys(launch::kLocalFileKeys, command, info);
    else
        ReadKeys(launch::kLocalCopyKeys, command, info);
    DecodeLocalFile(info);

    info.vid.erase(std::ranges::find_if_not(info.vid, IsAsciiLetterOrDigit), info.vid.end());
    if (!info.sid.empty() && !base::IsNumber(info.sid))
        info.sid.clear();
}

// Offline, "localfile=" wins over "localvideo=". A file that came from another key is decoded a second time.
bool ReadOfflineCopy(const CStringW& command, CLaunchCommandInfo& info)
{
    launch::Text(info.localFile, launch::FindValue(command, L"localfile="));
    DecodeLocalFile(info);
    return (!info.localFile.empty() && base::CheckFileExist(info.localFile)) || info.isEncodeVideo == L"1";
}

LAUNCH_PLAY_TYPE ReadPlayType(const CStringW& command, CLaunchCommandInfo& info)
{
    if (!info.pid.empty())
        return LAUNCH_PLAY_PROGRAM;
    if (!info.vid.empty())
        return !base::GetOnLine() && ReadOfflineCopy(command, info) ? LAUNCH_PLAY_LOCAL_FILE : LAUNCH_PLAY_ONLINE_VIDEO;
    if (!info.cid.empty())
        return LAUNCH_PLAY_COVER;
    return info.localFile.empty() ? LAUNCH_PLAY_NONE : LAUNCH_PLAY_LOCAL_FILE;
}

void ReadFullCommand(const CStringW& command, CLaunchCommandInfo& info)
{
    ReadIdentity(command, info);
    info.playType = ReadPlayType(command, info);
    ReadKeys(launch::kOptionKeys, command, info);
}

void ReadToast(const CStringW& command, CLaunchCommandInfo& info)
{
    info.isToast = TRUE;
    ReadKeys(launch::kToastKeys, command, info);
    info.toastInteractDelay = std::max(info.toastInteractDelay, 0);
}

void ReadTail(const CStringW& command, CLaunchCommandInfo& info)
{
    if (Contains(command, kDunmereForm))
        ReadKeys(launch::kDunmereKeys, command, info);
    ReadKeys(launch::kTailKeys, command, info);
    if (!info.reportLogId.empty())
        ReadKeys(launch::kLogReportKeys, command, info);
}

}  // namespace

void CLaunchCommandInfo::Parse(const wchar_t* commandText, int /*unused*/)
{
    const CStringW text(commandText);
    if (text.empty())
        return;

    if (std::ranges::any_of(kFullForms, [&](std::wstring_view form) { return Contains(text, form); }))
    {
        Reset();
        if (IsLink(text))
        {
            link = ReadLink(text);
            return;
        }
        ReadFullCommand(text, *this);
    }
    else if (Contains(text, kToastForm))
    {
        ReadToast(text, *this);
    }
    ReadTail(text, *this);
}

void CLaunchCommandInfo::Reset()
{
    static_cast<TransientLaunchValues&>(*this) = {};
}

int CLaunchCommandInfo::StrToIntStrict(const wchar_t* text)
{
    constexpr int kDecimal = 10;
    wchar_t* end = nullptr;
    const int number = std::wcstol(text, &end, kDecimal);
    return *end == L'\0' ? number : 0;
}
