#pragma once

#include "com/ComPtr.h"
#include "com/String.h"
#include "KoHttpModule/UrlRequest.h"

#include <string>
#include <string_view>

namespace UtilKo::Network
{

// Builds one request, to be started once. It carries the network options of the remote configuration from the start,
// so none can go out without them. When the URL is not an HTTP one there is no request, and nothing will be started.
class KoUrlRequestSimpleGenerator
{
public:
    explicit KoUrlRequestSimpleGenerator(CStringView url);

    // Adds a UTF-8 line, "Name: value". One that is empty, or that would not stay one line, is left out.
    void AddHeader(std::string_view line);

    // Makes the request a POST.
    void SetBody(std::string body);

    IUrlRequest* Get() const { return m_spRequest.Get(); }

private:
    void ApplyNetworkOptions(IUrl& url);

    CComPtr<IUrlRequest> m_spRequest;
};

// Empty for a request without a URL.
std::string GetRequestUrl(IUrlRequest& request);

}  // namespace UtilKo::Network
