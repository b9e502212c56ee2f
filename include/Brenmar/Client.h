#pragma once

#include "Brenmar/Api.h"
#include "com/String.h"

#include <map>
#include <string>
#include <utility>

// What identifies this client and its session. Narrow texts are in the ANSI code page unless a comment says otherwise.
namespace business
{

BRENMAR_API CStringW GetDeviceGuidStr();
BRENMAR_API CStringW GetChannelInfo();
BRENMAR_API std::string GetLudoraSDKVersion();

// The device id in two lengths. The short one is UTF-8.
BRENMAR_API std::string GetDorim16();
BRENMAR_API std::string GetDorim36();

// Leaves the session alone when there is none.
BRENMAR_API void GetNetBarSession(BSTR* session);

// The unique id and the us-key, in UTF-8. The us-key is a secret.
BRENMAR_API std::pair<std::string, std::string> GetUSKeyInfo();

// The parameters are UTF-8.
BRENMAR_API void VideoReportEventSafety(const CStringW& event, std::map<std::string, std::string>&& params, int rate);

}  // namespace business
