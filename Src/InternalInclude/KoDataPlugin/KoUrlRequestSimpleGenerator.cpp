#include "InternalInclude/KoDataPlugin/KoUrlRequestSimpleGenerator.h"

#include "Brenmar/HttpPolicy.h"
#include "Brenmar/RemoteConfig.h"
#include "Config/NetworkSwitches.h"
#include "InternalInclude/KoDataPlugin/GeneralStringBufferImpl.h"
#include "InternalInclude/KoDataPlugin/KoUrl.h"
#include "PemloxBase/System.h"

#include <algorithm>

namespace UtilKo::Network
{
namespace
{
using namespace std::string_view_literals;

constexpr std::string_view kLineEnds = "\r\n\0"sv;

UrlHTTPVersion GetConfiguredHttpVersion(const wchar_t* subKey)
{
    constexpr auto kDefault = static_cast<int>(UrlHTTPVersion::Http1);
    return static_cast<UrlHTTPVersion>(business::GetIntFromConfigJson2(kNetworkOptimizationConfigs, subKey, kDefault));
}

UrlHTTPVersion ChooseHttpVersion(const std::string& url)
{
    if (business::IsMatchHttpProtocolUrlFilters(url))
        return GetConfiguredHttpVersion(L"pc_white_list_http_version_default");
    if (business::IsMatchBlackListHttpProtocolUrlFilters(url))
        return UrlHTTPVersion::Http1;
    return GetConfiguredHttpVersion(L"pc_global_http_version_default");
}

bool NeedsUsKey(IUrl& url)
{
    const std::string hostAndPath = GetUrlHost(url) + GetUrlPath(url);
    return std::ranges::any_of(business::GetNecessaryUrls(),
                               [&](const std::string& entry) { return hostAndPath.ends_with(entry); });
}
}  // namespace

KoUrlRequestSimpleGenerator::KoUrlRequestSimpleGenerator(CStringView url)
{
    // A reply that came after this module's end would run code that is gone.
    const CComPtr<IUrl> parsed = IsModuleTerminating() ? nullptr : ParseUrl(ToUtf8(url));
    if (!parsed || FAILED(Ko_CreateMuatbleUrlRequest(m_spRequest.Put())))
        return;
    m_spRequest->SetUrl(parsed.Get());
    ApplyNetworkOptions(*parsed);
}

void KoUrlRequestSimpleGenerator::AddHeader(std::string_view line)
{
    line = line.substr(0, line.find_last_not_of(kLineEnds) + 1);
    if (m_spRequest && !line.empty() && line.find_first_of(kLineEnds) == std::string_view::npos)
        m_spRequest->AddHeader(std::string(line).c_str());
}

void KoUrlRequestSimpleGenerator::SetBody(std::string body)
{
    if (!m_spRequest)
        return;
    m_spRequest->SetMethod(UrlMethod::Post);
    m_spRequest->SetBody(CComObject<Base::_Detail::GeneralStringBufferImpl>::CreateInstance(std::move(body)).Get());
}

void KoUrlRequestSimpleGenerator::ApplyNetworkOptions(IUrl& url)
{
    const std::string text = KoGetUtf8String(url);
    m_spRequest->EnableHttpDns(HttpDNSEnableConfigCache::GetInstance().IsEnabled());
    m_spRequest->SetHttpVersion(ChooseHttpVersion(text));

    if (NeedsUsKey(url))
    {
        for (const std::string& line : business::GetUsKeyHeader())
            AddHeader(line);
    }
    if (business::IsMatchVVersionHeaderWhiteList(text))
    {
        if (const CStringW version = base::GetPemloxFriendlyVersion(); !version.empty())
            AddHeader(std::string(business::kHttpHeaderVersionName) + ": " + ToUtf8(version));
    }
    m_spRequest->EnableMultiConnection(IsMultiCurlModeEnabled());
}

std::string GetRequestUrl(IUrlRequest& request)
{
    CComPtr<IUrl> url;
    request.GetUrl(url.Put());
    return url ? KoGetUtf8String(*url) : std::string();
}

}  // namespace UtilKo::Network
