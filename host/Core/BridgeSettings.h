#pragma once

#include "host/Core/Settings.h"

// What the host tells its web pages.
namespace host
{

inline constexpr Setting kVersionNumber{L"Host", L"VersionNumber", L"10000"};
inline constexpr Setting kBuildVersion{L"Host", L"BuildVersion", L"1.0.0.0"};
inline constexpr Setting kChannel{L"Host", L"Channel", L"sample-channel"};
inline constexpr Setting kLudoraSdkVersion{L"Host", L"LudoraSdkVersion", L"2.1"};
inline constexpr Setting kCommandStatus{L"Host", L"CommandStatus", L"0"};  // 0 accepts.

inline constexpr Setting kOsVersion{L"Device", L"OsVersion", L"10.0"};
inline constexpr Setting kDeviceGuid{L"Device", L"Guid", L"sample-device"};
inline constexpr Setting kDorim16{L"Device", L"Dorim16", L"sample-dorim-16"};
inline constexpr Setting kDorim36{L"Device", L"Dorim36", L"sample-dorim-36"};
inline constexpr Setting kMacList{L"Device", L"MacList", L"02:00:00:00:00:01"};
inline constexpr Setting kPalvoVersion{L"Device", L"PalvoVersion"};
inline constexpr Setting kPalvoBetaVersion{L"Device", L"PalvoBetaVersion"};
inline constexpr Setting kHolmVersion{L"Device", L"HolmVersion"};

inline constexpr Setting kLoginState{L"User", L"LoginState", L"0"};  // 3 is logged in.
inline constexpr Setting kNetBarSession{L"User", L"NetBarSession"};

inline constexpr Setting kAdSdkVersion{L"Advertising", L"SdkVersion", L"3.2"};
inline constexpr Setting kAdUnionId{L"Advertising", L"UnionId", L"sample-union"};
inline constexpr Setting kMiniGames{L"Advertising", L"MiniGames", L"0"};
inline constexpr Setting kGameAuthStatus{L"Advertising", L"GameAuthStatus", L"0"};
inline constexpr Setting kGameSession{L"Advertising", L"GameSession"};

inline constexpr Setting kPlayerUsesSdk{L"Player", L"UsesSdk", L"1"};
inline constexpr Setting kPlayerHasWindow{L"Player", L"HasWindow", L"1"};
inline constexpr Setting kLaunchCommand{L"Player", L"LaunchCommand"};

// A fact about what the main player is playing. Nothing is playing until "kind" is set. The others are "vid", "cid",
// "pid", "sid", "title", "length" in milliseconds and "definition", and the media control's "idA" and "idB".
constexpr Setting Playing(std::wstring_view key)
{
    return {L"Playing", key};
}

// The data manager's one detail item: its "id", its "kind", and that kind's "idA" and "idB".
constexpr Setting Detail(std::wstring_view key)
{
    return {L"Detail", key};
}

}  // namespace host
