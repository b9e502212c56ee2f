#include "Support/HttpServer.h"

#include "com/Handle.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include <winsock2.h>

namespace
{
constexpr std::string_view kEndOfHead = "\r\n\r\n";
constexpr std::string_view kLengthPrefix = "Content-Length: ";
constexpr std::string_view kRangePrefix = "Range: bytes=";
constexpr int kReadSize = 4096;
constexpr int kNotFound = 404;

SOCKET OpenSocket()
{
    WSADATA data;
    EXPECT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);

    // A child process must not keep the port open.
    return WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
}

sockaddr_in LoopbackAddress(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(port));
    return address;
}

bool ReceiveMore(SOCKET connection, std::string& bytes)
{
    char piece[kReadSize];
    const int size = recv(connection, piece, kReadSize, 0);
    if (size > 0)
        bytes.append(piece, size);
    return size > 0;
}

std::optional<host::HttpRequest> ReceiveRequest(SOCKET connection)
{
    std::string bytes;
    while (bytes.find(kEndOfHead) == std::string::npos)
    {
        if (!ReceiveMore(connection, bytes))
            return std::nullopt;
    }

    host::HttpRequest request;
    std::istringstream head(bytes.substr(0, bytes.find(kEndOfHead)));
    std::string line;
    std::getline(head >> request.method >> request.url, line);
    size_t bodySize = 0;
    while (std::getline(head >> std::ws, line, '\r'))
    {
        if (line.starts_with(kLengthPrefix))
            bodySize = std::stoull(line.substr(kLengthPrefix.size()));
        if (line.starts_with(kRangePrefix))
            request.rangeStart = std::stoull(line.substr(kRangePrefix.size()));
        request.headers.push_back(line);
    }

    request.body = bytes.substr(bytes.find(kEndOfHead) + kEndOfHead.size());
    while (request.body.size() < bodySize)
    {
        if (!ReceiveMore(connection, request.body))
            return std::nullopt;
    }
    return request;
}

void Send(SOCKET connection, std::string_view bytes)
{
    send(connection, bytes.data(), static_cast<int>(bytes.size()), 0);
}
}  // namespace

CHttpServer::CHttpServer() : m_listener(OpenSocket())
{
    sockaddr_in address = LoopbackAddress(0);
    int size = sizeof(address);
    EXPECT_TRUE(bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                listen(m_listener, SOMAXCONN) == 0 &&
                getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        << "Cannot listen on loopback; the error is " << WSAGetLastError();
    m_nPort = ntohs(address.sin_port);
    m_acceptor = std::thread(&CHttpServer::AcceptConnections, this);
}

CHttpServer::~CHttpServer()
{
    {
        const std::lock_guard lock(m_mutex);
        m_bStopping = true;
    }
    m_changed.notify_all();

    // One last connection wakes the acceptor.
    const SOCKET waker = OpenSocket();
    const sockaddr_in address = LoopbackAddress(m_nPort);
    EXPECT_EQ(connect(waker, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    closesocket(waker);
    m_acceptor.join();
    closesocket(m_listener);
}

std::string CHttpServer::Url(std::string_view path) const
{
    return ("http://127.0.0.1:" + std::to_string(m_nPort)).append(path);
}

void CHttpServer::Serve(const std::string& path, host::HttpReply reply)
{
    Serve(path, [answer = std::move(reply)](const host::HttpRequest&) { return answer; });
}

void CHttpServer::StallAfter(size_t bytes)
{
    const std::lock_guard lock(m_mutex);
    m_nStallAfter = bytes;
    m_changed.notify_all();
}

void CHttpServer::Resume()
{
    StallAfter(std::string::npos);
}

std::vector<host::HttpRequest> CHttpServer::Requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_vecRequests;
}

void CHttpServer::AcceptConnections()
{
    std::vector<std::jthread> conversations;
    for (bool stopping = false; !stopping;)
    {
        conversations.emplace_back([this, connection = accept(m_listener, nullptr, nullptr)] { Converse(connection); });
        const std::lock_guard lock(m_mutex);
        stopping = m_bStopping;
    }
}

void CHttpServer::Converse(uintptr_t connection)
{
    const ScopeExit close([connection] { closesocket(connection); });
    const std::optional<host::HttpRequest> request = ReceiveRequest(connection);
    if (!request)
        return;

    const host::HttpReply reply = host::CutToRange(Answer(*request), request->rangeStart);
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Reply\r\nConnection: close\r\n";
    for (const std::string& header : reply.headers)
        head += header + "\r\n";
    Send(connection, head.append(kLengthPrefix).append(std::to_string(reply.body.size())).append(kEndOfHead));
    SendBody(connection, reply.body);
}

host::HttpReply CHttpServer::Answer(const host::HttpRequest& request)
{
    std::unique_lock lock(m_mutex);
    m_vecRequests.push_back(request);
    const auto route = m_mapRoutes.find(request.url.substr(0, request.url.find('?')));
    if (route == m_mapRoutes.end())
        return {.status = kNotFound};
    const host::HttpHandler handler = route->second;
    lock.unlock();
    return handler(request);
}

void CHttpServer::SendBody(uintptr_t connection, std::string_view body)
{
    std::unique_lock lock(m_mutex);
    for (size_t sent = 0; sent < body.size();)
    {
        m_changed.wait(lock, [&] { return m_bStopping || m_nStallAfter > sent; });
        if (m_bStopping)
            return;
        const std::string_view piece = body.substr(0, m_nStallAfter).substr(sent);
        lock.unlock();
        Send(connection, piece);
        sent += piece.size();
        lock.lock();
    }
}
