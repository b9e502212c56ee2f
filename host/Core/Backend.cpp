#include "host/Core/Backend.h"

#include "host/Core/Internal.h"
#include "host/Core/Settings.h"

#include <algorithm>
#include <mutex>

#include <winhttp.h>

namespace host
{
namespace
{
constexpr char kCatalogueUrl[] = "http://catalogue.pemlox.example";
constexpr size_t kPieceSize = 65536;

struct Script
{
    std::string route;
    HttpHandler handler;
};

struct Backend
{
    std::mutex mutex;
    std::vector<Script> scripts;
    HttpHandler catalogue;
};

HttpReply NotFound(const HttpRequest& /*request*/)
{
    return {.status = HTTP_STATUS_NOT_FOUND};
}

bool IsLoopback(const UrlParts& url)
{
    return url.host == "127.0.0.1" || url.host == "localhost";
}

// Empty for a request that goes out to the network.
HttpHandler FindLocalHandler(const std::string& url, const std::optional<UrlParts>& parts)
{
    Backend& backend = Shared<Backend>();
    const std::lock_guard lock(backend.mutex);
    const auto script = std::find_if(backend.scripts.rbegin(), backend.scripts.rend(),
                                     [&](const Script& each) { return url.find(each.route) != std::string::npos; });
    if (script != backend.scripts.rend())
        return script->handler;
    if (!parts || IsLoopback(*parts) || !GetText(kServer).empty())
        return nullptr;
    return backend.catalogue && IsOn(kUseCatalogue) ? backend.catalogue : NotFound;
}

HttpReply Stream(HttpReply reply, const BodyReceiver& receive)
{
    const std::string body = std::exchange(reply.body, {});
    for (size_t offset = 0; offset < body.size(); offset += kPieceSize)
    {
        if (!receive(reply, std::string_view(body).substr(offset, kPieceSize)))
        {
            reply.error = ERROR_CANCELLED;
            break;
        }
    }
    return reply;
}
}  // namespace

std::string ServerUrl()
{
    std::string server = ToUtf8(GetText(kServer));
    if (server.ends_with('/'))
        server.pop_back();
    return server.empty() ? kCatalogueUrl : server;
}

HttpReply Fetch(const HttpRequest& request)
{
    std::string body;
    HttpReply reply = Fetch(request, [&](const HttpReply&, std::string_view bytes) {
        body += bytes;
        return true;
    });
    reply.body = std::move(body);
    return reply;
}

HttpReply Fetch(const HttpRequest& request, const BodyReceiver& receive)
{
    const std::optional<UrlParts> parts = SplitUrl(request.url);
    if (const HttpHandler handler = FindLocalHandler(request.url, parts))
        return Stream(CutToRange(handler(request), request.rangeStart), receive);
    if (!parts)
        return {.status = 0, .error = ERROR_WINHTTP_INVALID_URL};
    return FetchWithWinHttp(*parts, request, receive);
}

void SetCatalogue(HttpHandler catalogue)
{
    Backend& backend = Shared<Backend>();
    const std::lock_guard lock(backend.mutex);
    backend.catalogue = std::move(catalogue);
}

void ScriptHttp(std::string route, HttpReply reply)
{
    ScriptHttp(std::move(route), [answer = std::move(reply)](const HttpRequest&) { return answer; });
}

void AddHttpScript(std::string route, HttpHandler handler)
{
    Backend& backend = Shared<Backend>();
    const std::lock_guard lock(backend.mutex);
    std::erase_if(backend.scripts, [&](const Script& script) { return script.route == route; });
    backend.scripts.push_back({std::move(route), std::move(handler)});
}

HttpReply CutToRange(HttpReply reply, uint64_t rangeStart)
{
    if (reply.status == HTTP_STATUS_OK && rangeStart > 0)
    {
        const std::string total = std::to_string(reply.body.size());
        const bool satisfiable = rangeStart < reply.body.size();
        const std::string range = std::to_string(rangeStart) + '-' + std::to_string(reply.body.size() - 1);
        reply.status = satisfiable ? HTTP_STATUS_PARTIAL_CONTENT : kRangeNotSatisfiable;
        reply.headers.push_back("Content-Range: bytes " + (satisfiable ? range : "*") + '/' + total);
        reply.body.erase(0, rangeStart);
    }
    reply.contentLength = reply.body.size();
    return reply;
}

void ResetBackend()
{
    Backend& backend = Shared<Backend>();
    const std::lock_guard lock(backend.mutex);
    backend.scripts.clear();
}

}  // namespace host
