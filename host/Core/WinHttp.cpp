#include "com/Handle.h"
#include "com/String.h"
#include "host/Core/Backend.h"
#include "host/Core/Internal.h"

#include <algorithm>

#include <winhttp.h>

namespace host
{
namespace
{
constexpr DWORD kReadSize = 65536;
constexpr DWORD kWholeText = MAXDWORD;

using UniqueInternet = UniqueResource<HINTERNET, WinHttpCloseHandle>;

CStringW QueryHeader(HINTERNET request, DWORD header)
{
    DWORD size = 0;
    WinHttpQueryHeaders(request, header, nullptr, nullptr, &size, nullptr);
    std::wstring text(size / sizeof(wchar_t), L'\0');
    if (text.empty() || !WinHttpQueryHeaders(request, header, nullptr, text.data(), &size, nullptr))
        return {};
    text.resize(size / sizeof(wchar_t));
    return text;
}

bool Send(HINTERNET handle, const HttpRequest& request)
{
    std::vector<std::string> lines = request.headers;
    if (request.rangeStart > 0)
        lines.push_back("Range: bytes=" + std::to_string(request.rangeStart) + '-');

    // WinHTTP refuses an empty or malformed line, and the request goes without it.
    for (const std::string& line : lines)
        WinHttpAddRequestHeaders(handle, FromUtf8(line).c_str(), kWholeText, WINHTTP_ADDREQ_FLAG_ADD);

    std::string body = request.body;
    const auto size = static_cast<DWORD>(body.size());
    return WinHttpSendRequest(handle, nullptr, 0, body.data(), size, size, 0) &&
           WinHttpReceiveResponse(handle, nullptr);
}

HttpReply ReadHead(HINTERNET request)
{
    HttpReply reply{.status = _wtoi(QueryHeader(request, WINHTTP_QUERY_STATUS_CODE).c_str())};
    if (const CStringW length = QueryHeader(request, WINHTTP_QUERY_CONTENT_LENGTH); !length.empty())
        reply.contentLength = static_cast<uint64_t>(_wtoi64(length.c_str()));

    // The first line is the status line, and the last is blank.
    const std::vector<CStringW> lines = SplitNonEmpty(QueryHeader(request, WINHTTP_QUERY_RAW_HEADERS_CRLF), L'\n');
    for (size_t i = 1; i + 1 < lines.size(); ++i)
        reply.headers.push_back(ToUtf8(Trim(lines[i])));
    return reply;
}

// Asking what has arrived keeps a read from waiting until its buffer is full.
DWORD ReadBody(HINTERNET request, const HttpReply& head, const BodyReceiver& receive)
{
    std::string piece(kReadSize, '\0');
    for (uint64_t received = 0;;)
    {
        DWORD size = 0;
        if (!WinHttpQueryDataAvailable(request, &size) ||
            (size > 0 && !WinHttpReadData(request, piece.data(), std::min(size, kReadSize), &size)))
            return GetLastError();
        if (size == 0)
            return received < head.contentLength.value_or(0) ? ERROR_WINHTTP_CONNECTION_ERROR : ERROR_SUCCESS;
        if (!receive(head, {piece.data(), size}))
            return ERROR_CANCELLED;
        received += size;
    }
}
}  // namespace

std::optional<UrlParts> SplitUrl(std::string_view url)
{
    const CStringW text = FromUtf8(url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof(parts);
    parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = kWholeText;
    if (!WinHttpCrackUrl(text.c_str(), 0, 0, &parts) || parts.dwHostNameLength == 0)
        return std::nullopt;

    const auto part = [](const wchar_t* start, DWORD length) { return ToUtf8(std::wstring_view(start, length)); };
    return UrlParts{.secure = parts.nScheme == INTERNET_SCHEME_HTTPS,
                    .host = part(parts.lpszHostName, parts.dwHostNameLength),
                    .port = parts.nPort,
                    .path = part(parts.lpszUrlPath, parts.dwUrlPathLength),
                    .query = part(parts.lpszExtraInfo, parts.dwExtraInfoLength)};
}

HttpReply FetchWithWinHttp(const UrlParts& url, const HttpRequest& request, const BodyReceiver& receive)
{
    const UniqueInternet session(WinHttpOpen(L"PemloxHost", WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0));
    const UniqueInternet connection(
        WinHttpConnect(session.get(), FromUtf8(url.host).c_str(), static_cast<INTERNET_PORT>(url.port), 0));
    const UniqueInternet handle(WinHttpOpenRequest(connection.get(), FromUtf8(request.method).c_str(),
                                                   FromUtf8(url.path + url.query).c_str(), nullptr, nullptr, nullptr,
                                                   url.secure ? WINHTTP_FLAG_SECURE : 0));
    if (!handle || !Send(handle.get(), request))
        return {.status = 0, .error = GetLastError()};

    HttpReply reply = ReadHead(handle.get());
    reply.error = ReadBody(handle.get(), reply, receive);
    return reply;
}

}  // namespace host
