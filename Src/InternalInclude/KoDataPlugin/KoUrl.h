#pragma once

#include "com/ComPtr.h"
#include "KoHttpModule/Url.h"

#include <string>

namespace UtilKo::Network
{

// Null for a text that the HTTP module does not take as a URL. All texts here are UTF-8.
CComPtr<IUrl> ParseUrl(const std::string& text);

std::string KoGetUtf8String(IUrl& url);
std::string GetUrlHost(IUrl& url);
std::string GetUrlPath(IUrl& url);

}  // namespace UtilKo::Network
