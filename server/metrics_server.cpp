/*
 * Answers scrapes from one io_context run by one background thread. start() binds the address,
 * queues the first accept and launches the thread; accept() hands each connection to an Exchange
 * and queues itself again; stop() ends the loop and joins the thread. Handlers therefore run one
 * at a time.
 */
#include "metrics_server.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <memory>

namespace glimdrop {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

namespace {

// One connection, from request to answer. Each pending handler holds a shared_ptr to it, so the
// buffers outlive the asynchronous calls and the last handler to go frees the socket.
struct Exchange : std::enable_shared_from_this<Exchange> {
    Exchange(tcp::socket socket, Metrics& metrics) : stream(std::move(socket)), metrics(metrics) {}

    void start() {
        // Set once and not renewed, so reading and answering share these ten seconds.
        stream.expires_after(std::chrono::seconds(10));
        http::async_read(stream, buffer, request, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) return;
            self->answer();
        });
    }

    void answer() {
        const std::string_view target(request.target().data(), request.target().size());
        const bool found = request.method() == http::verb::get && target.substr(0, target.find('?')) == "/metrics";
        response.version(request.version());
        response.result(found ? http::status::ok : http::status::not_found);
        response.set(http::field::content_type, found ? "text/plain; version=0.0.4; charset=utf-8" : "text/plain");
        response.body() = found ? metrics.text() : "Only /metrics is here.\n";
        response.keep_alive(false);
        response.prepare_payload();
        http::async_write(stream, response, [self = shared_from_this()](beast::error_code, size_t) {
            beast::error_code ignored;
            self->stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        });
    }

    beast::tcp_stream stream;
    Metrics& metrics;
    beast::flat_buffer buffer;
    http::request<http::empty_body> request;
    http::response<http::string_body> response;
};

}  // namespace

MetricsServer::~MetricsServer() { stop(); }

bool MetricsServer::start(const std::string& host, uint16_t port, std::string& error) {
    boost::system::error_code ec;
    // make_address reads only numeric addresses, hence the case for localhost. The first failure
    // skips the later steps and supplies the message.
    const tcp::endpoint endpoint(asio::ip::make_address(host == "localhost" ? "127.0.0.1" : host, ec), port);
    if (!ec) acceptor_.open(endpoint.protocol(), ec);
    if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = "cannot serve metrics on " + host + ":" + std::to_string(port) + ": " + ec.message();
        return false;
    }
    // Port 0 lets the system choose, so the bound port is read back.
    port_ = acceptor_.local_endpoint().port();
    // Queued before the thread starts, since run() returns at once when there is no work.
    accept();
    thread_ = std::thread([this] { ioc_.run(); });
    return true;
}

void MetricsServer::accept() {
    acceptor_.async_accept([this](boost::system::error_code ec, tcp::socket socket) {
        if (ec) {
            // A closed acceptor ends the chain; after other errors the next accept is still
            // queued.
            if (!acceptor_.is_open()) return;
        } else {
            std::make_shared<Exchange>(std::move(socket), metrics_)->start();
        }
        accept();
    });
}

void MetricsServer::stop() {
    // Lets the destructor follow an explicit stop(), or a start() that failed, without joining a
    // thread that is not there.
    if (!thread_.joinable()) return;
    asio::post(ioc_, [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
    });
    ioc_.stop();
    thread_.join();
}

}  // namespace glimdrop
