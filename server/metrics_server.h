#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <cstdint>
#include <string>
#include <thread>

#include "metrics.h"

namespace glimdrop {

// GET /metrics on an address of its own, in plain HTTP, on a thread of its own: what
// Prometheus scrapes. One request a connection; anything else is a 404.
class MetricsServer {
public:
    explicit MetricsServer(Metrics& metrics) : metrics_(metrics), acceptor_(ioc_) {}
    ~MetricsServer();
    MetricsServer(const MetricsServer&) = delete;
    MetricsServer& operator=(const MetricsServer&) = delete;

    // Binds the address and starts serving. False with a message in `error`.
    bool start(const std::string& host, uint16_t port, std::string& error);
    uint16_t port() const { return port_; }
    void stop();

private:
    void accept();

    Metrics& metrics_;
    boost::asio::io_context ioc_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::thread thread_;
    uint16_t port_ = 0;
};

}  // namespace glimdrop
