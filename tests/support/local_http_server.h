#pragma once
// An HTTP server for network tests: cpp-httplib on 127.0.0.1 and a free port,
// serving from its own thread while the object lives. Add routes through
// Routes() before Start(); handlers run on server threads.
#include <httplib.h>

#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace tw::test {

class LocalHttpServer {
public:
    explicit LocalHttpServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>());
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& Routes() { return *server_; }
    // Binds and starts serving; returns false (and fails the test) when no port could be had.
    bool Start();
    void Stop();
    int Port() const { return port_; }
    // "http://127.0.0.1:<port><path>"; the scheme can be swapped for a TLS server.
    std::string Url(std::string_view path, std::string_view scheme = "http") const;

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = -1;
    std::thread thread_;
};

}  // namespace tw::test
