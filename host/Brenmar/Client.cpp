/*
 * Answers the business library's questions about the device, channel, versions and keys from the
 * host's settings. Each call reads its setting again and nothing is kept here. The narrow results
 * differ in encoding: some are UTF-8, others use the ANSI code page.
 */
#include "Brenmar/Client.h"

#include "host/Core/BridgeSettings.h"
#include "host/Core/Records.h"

namespace business
{

CStringW GetDeviceGuidStr()
{
    return host::GetText(host::kDeviceGuid);
}

CStringW GetChannelInfo()
{
    return host::GetText(host::kChannel);
}

std::string GetLudoraSDKVersion()
{
    return ToCodePage(host::GetText(host::kLudoraSdkVersion), CP_ACP);
}

std::string GetDorim16()
{
    return ToUtf8(host::GetText(host::kDorim16));
}

std::string GetDorim36()
{
    return ToCodePage(host::GetText(host::kDorim36), CP_ACP);
}

void GetNetBarSession(BSTR* session)
{
    // Without a session text *session is left untouched, so the caller has to initialise it.
    if (const CStringW text = host::GetText(host::kNetBarSession); !text.empty())
        CopyToBstr(text, session);
}

std::pair<std::string, std::string> GetUSKeyInfo()
{
    return {ToUtf8(host::GetText(host::kUsKeyId)), ToUtf8(host::GetText(host::kUsKey))};
}

void VideoReportEventSafety(const CStringW& event, std::map<std::string, std::string>&& params, int rate)
{
    std::string pairs;
    // The map is sorted by key, so {b:2, a:1} is recorded as "a=1;b=2;".
    for (const auto& [name, value] : params)
        pairs.append(name).append("=").append(value).append(";");
    host::RecordCall("VideoReportEventSafety", event, pairs, rate);
}

}  // namespace business
