#pragma once

#include "com/Windows.h"
#include "host/Core/Api.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where every HTTP request of the host ends, whichever library makes it. A test's script answers first. Otherwise
// WinHTTP fetches the URL when it is on loopback or kServer is set, and the built-in catalogue answers when it is not.
// All texts are UTF-8.
namespace host
{

inline constexpr int kRangeNotSatisfiable = 416;

struct HttpRequest
{
    std::string url;
    std::string method = "GET";
    std::vector<std::string> headers = {};
    std::string body = {};
    uint64_t rangeStart = 0;  // Above 0, asks for the body from this byte on; a reply of 206 says that it was heeded.
};

struct HttpReply
{
    int status = 200;
    std::string body = {};
    std::vector<std::string> headers = {};
    std::optional<uint64_t> contentLength = {};
    DWORD error = ERROR_SUCCESS;  // Why there is no reply, or not all of it.
};

using HttpHandler = std::function<HttpReply(const HttpRequest&)>;

// Gets each piece of a body, with the reply's status and headers. Answering false cancels the request.
using BodyReceiver = std::function<bool(const HttpReply& head, std::string_view bytes)>;

// What a request gets when nobody listens.
inline HttpReply ConnectionFailure()
{
    return {.status = 0, .error = ERROR_CONNECTION_REFUSED};
}

// The base of the back end's routes, without a trailing slash: kServer, or else the catalogue's.
HOST_API std::string ServerUrl();

// Both block. The second leaves the reply's body empty; when it is cancelled the error is ERROR_CANCELLED.
HOST_API HttpReply Fetch(const HttpRequest& request);
HOST_API HttpReply Fetch(const HttpRequest& request, const BodyReceiver& receive);

// The catalogue and the scripts run on the fetching thread. They answer whole bodies; ranges are cut for them.
HOST_API void SetCatalogue(HttpHandler catalogue);

// Answers the requests whose URL contains the route. The latest script that matches wins.
HOST_API void AddHttpScript(std::string route, HttpHandler handler);
HOST_API void ScriptHttp(std::string route, HttpReply reply);

// A template, because clang-tidy cannot weigh a braced reply against a std::function.
template <std::convertible_to<HttpHandler> Handler>
void ScriptHttp(std::string route, Handler handler)
{
    AddHttpScript(std::move(route), std::move(handler));
}

// Makes a whole reply the answer to a request for its body from a byte on, and fills in its length.
HOST_API HttpReply CutToRange(HttpReply reply, uint64_t rangeStart);

struct UrlParts
{
    bool secure = false;
    std::string host;
    int port = 0;
    std::string path;
    std::string query;  // With its "?".
};

// Nothing for anything but an HTTP or HTTPS URL.
HOST_API std::optional<UrlParts> SplitUrl(std::string_view url);

}  // namespace host
