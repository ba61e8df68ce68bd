#include "local_http_server.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tw::test {

LocalHttpServer::LocalHttpServer(std::unique_ptr<httplib::Server> server) : server_(std::move(server)) {
    // Idle keep-alive connections would otherwise hold Stop() for seconds.
    server_->set_keep_alive_timeout(1);
}

LocalHttpServer::~LocalHttpServer() { Stop(); }

bool LocalHttpServer::Start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        ADD_FAILURE() << "local test server could not bind a port on 127.0.0.1";
        return false;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only takes effect once the loop runs, so wait for it to start.
    for (int i = 0; i < 10000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void LocalHttpServer::Stop() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string LocalHttpServer::Url(std::string_view path, std::string_view scheme) const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

}  // namespace tw::test
