#pragma once

#include "com/String.h"
#include "host/Core/Backend.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A real HTTP server on a free loopback port. It heeds "Range: bytes=N-", and answers 404 where it has no route.
class CHttpServer
{
public:
    CHttpServer();
    CHttpServer(const CHttpServer&) = delete;
    CHttpServer& operator=(const CHttpServer&) = delete;
    ~CHttpServer();

    // "http://127.0.0.1:PORT" and the path.
    std::string Url(std::string_view path = {}) const;

    // Answers the requests for a path, whatever their query. A handler runs on a thread of the server.
    void Serve(const std::string& path, host::HttpReply reply);
    template <std::convertible_to<host::HttpHandler> Handler>
    void Serve(const std::string& path, Handler handler)
    {
        const std::lock_guard lock(m_mutex);
        m_mapRoutes[path] = std::move(handler);
    }

    // Until Resume, a reply with a longer body stops after that many bytes and leaves its connection open.
    void StallAfter(size_t bytes);
    void Resume();

    // In order of arrival. The URL of each is its path and query.
    std::vector<host::HttpRequest> Requests() const;

private:
    void AcceptConnections();
    void Converse(uintptr_t connection);
    host::HttpReply Answer(const host::HttpRequest& request);
    void SendBody(uintptr_t connection, std::string_view body);

    uintptr_t m_listener;
    int m_nPort = 0;
    std::thread m_acceptor;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, host::HttpHandler> m_mapRoutes;
    std::vector<host::HttpRequest> m_vecRequests;
    size_t m_nStallAfter = std::string::npos;
    bool m_bStopping = false;
};
