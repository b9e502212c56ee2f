#include "KoHttpModule/Url.h"

#include "host/Core/Backend.h"
#include "KoChannelBase/Utf8String.h"

bool Ko_ParseUrl(const char* text, char** host, char** path, int* port)
{
    const std::optional<host::UrlParts> parts = text ? host::SplitUrl(text) : std::nullopt;
    if (!parts || !host || !path || !port)
        return false;
    *host = KoAllocUtf8String(parts->host.data(), parts->host.size());
    *path = KoAllocUtf8String(parts->path.data(), parts->path.size());
    *port = parts->port;
    return true;
}
