#pragma once

#include "com/String.h"
#include "host/Core/Api.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Everything that the host knows or can be told is a setting. They are read once from host.ini in the home folder, a
// UTF-8 file; names are case-sensitive. Setting one changes no file and fires no event.
namespace host
{

struct Setting
{
    std::wstring_view section;
    std::wstring_view key;
    std::wstring_view defaultValue = {};
};

// A remote value or toggle. A member of a value that is an object has the key "value.member".
constexpr Setting Remote(std::wstring_view key, std::wstring_view defaultValue = {})
{
    return {L"Remote", key, defaultValue};
}

// Replaces the template that GetLiveServerUrl answers for a key.
constexpr Setting ServerUrlTemplate(std::wstring_view key, std::wstring_view defaultValue = {})
{
    return {L"ServerUrls", key, defaultValue};
}

inline constexpr Setting kOnline{L"Host", L"Online", L"1"};
inline constexpr Setting kUacEnabled{L"Host", L"UacEnabled", L"1"};
inline constexpr Setting kTipsModule{L"Host", L"TipsModule", L"0"};
inline constexpr Setting kFriendlyVersion{L"Host", L"Version", L"1.0.0"};
inline constexpr Setting kProtocolVersion{L"Host", L"ProtocolVersion", L"100"};
inline constexpr Setting kVexCacheOption{L"Host", L"VexCacheOption", L"0"};  // Its reader answers the remote toggles.

inline constexpr Setting kMaxVideoTasks{L"Download", L"NewMaxTaskNum"};

inline constexpr Setting kVipLevel{L"User", L"VipLevel", L"0"};
inline constexpr Setting kUserType{L"User", L"Type", L"0"};
inline constexpr Setting kCookieHeader{L"User", L"CookieHeader"};
inline constexpr Setting kUsKey{L"User", L"UsKey", L"sample-key"};
inline constexpr Setting kUsKeyId{L"User", L"UsKeyId", L"sample-id"};

// For GetFolder: each default is relative to the home folder, and a value that is set stands as it is.
inline constexpr Setting kDownloadFolder{L"Folders", L"Downloads", L"downloads\\"};
inline constexpr Setting kCacheFolder{L"Folders", L"Cache", L"cache"};
inline constexpr Setting kGameFolder{L"Folders", L"Games", L"games\\"};

inline constexpr Setting kMarkedLogTags{L"Log", L"MarkedTags"};  // A list.
inline constexpr Setting kLogStopHangs{L"Log", L"StopHangs", L"0"};

inline constexpr Setting kServer{L"Http", L"Server"};  // The back end's base URL; PEMLOX_SERVER sets it.
inline constexpr Setting kUseCatalogue{L"Http", L"UseCatalogue", L"1"};
inline constexpr Setting kUsKeyUrls{L"Http", L"UsKeyUrls"};  // A list of the endings that need the us-key headers.

// Lists of patterns; each matches the URLs that contain it.
inline constexpr Setting kHeldBackUrls{L"Http", L"HeldBackUrls"};  // By the frequency manager.
inline constexpr Setting kRefusedUrls{L"Http", L"RefusedUrls"};    // The URL manager starts no task.
inline constexpr Setting kSharedIdUrls{L"Http", L"SharedIdUrls"};  // Their tasks all have the id 0.
inline constexpr Setting kProtocolWhiteList{L"Http", L"ProtocolWhiteList"};
inline constexpr Setting kProtocolBlackList{L"Http", L"ProtocolBlackList"};
inline constexpr Setting kVersionHeaderUrls{L"Http", L"VersionHeaderUrls"};

// PEMLOX_HOME, or else "home" in the build folder, with a trailing backslash.
HOST_API CStringW Home();

// Log\Pemlox.log in the home folder, where the log manager writes.
HOST_API CStringW LogFile();

HOST_API CStringW GetText(const Setting& setting);
HOST_API CStringW GetFolder(const Setting& setting);

// "true" and "false" are numbers too. Any other text that is not one gives the fallback.
HOST_API int64_t GetNumber(const Setting& setting, int64_t fallback = 0);
HOST_API bool IsOn(const Setting& setting, bool fallback = false);

// The entries of a list are separated by ";", and come out as UTF-8.
HOST_API std::vector<std::string> GetList(const Setting& setting);
HOST_API bool MatchesList(const Setting& patterns, std::string_view text);

HOST_API void Set(const Setting& setting, CStringView text);
HOST_API void SetNumber(const Setting& setting, int64_t number);

}  // namespace host
