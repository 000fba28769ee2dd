#pragma once

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <sys/socket.h>
#include <sys/time.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace boost::asio {}
namespace boost::beast {}

namespace glimdrop::testing {

namespace asio = boost::asio;

// Blocking reads and writes on a test socket give up after this long instead of hanging.
inline void set_socket_timeouts(asio::ip::tcp::socket& socket, int seconds = 20) {
    timeval limit{seconds, 0};
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

namespace beast = boost::beast;
namespace http = boost::beast::http;

struct Reply {
    bool answered = false;  // false: no answer at all (refused, reset, timed out)
    unsigned status = 0;
    std::string body;
    std::string allow;
    std::string content_type;
    bool keep_alive = false;
    nlohmann::json json() const { return nlohmann::json::parse(body, nullptr, false); }
};

// A keep-alive HTTP/1.1 client over real loopback sockets, plain or TLS (trusting one
// certificate file). Reconnects when the server closed the connection.
class TestClient {
public:
    explicit TestClient(uint16_t port, std::string trusted_cert = {})
        : port_(port), tls_(!trusted_cert.empty()), ssl_(asio::ssl::context::tls_client) {
        if (tls_) {
            ssl_.set_verify_mode(asio::ssl::verify_peer);
            ssl_.load_verify_file(trusted_cert);
        }
    }

    Reply get(const std::string& target) { return send(http::verb::get, target, ""); }
    Reply post(const std::string& target, const std::string& body) { return send(http::verb::post, target, body); }

    Reply send(http::verb method, const std::string& target, const std::string& body,
               const std::vector<std::pair<std::string, std::string>>& headers = {}) {
        http::request<http::string_body> request(method, target, 11);
        request.set(http::field::host, "127.0.0.1");
        request.set(http::field::accept, "application/json");
        if (!body.empty() || method == http::verb::post) request.set(http::field::content_type, "application/json");
        for (const auto& [name, value] : headers) request.set(name, value);
        request.body() = body;
        request.prepare_payload();
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!connected_ && !connect()) return {};
            Reply reply = exchange(request);
            if (reply.answered) return reply;
            connected_ = false;  // a closed keep-alive connection: once more on a fresh one
        }
        return {};
    }

    void disconnect() { connected_ = false; }

private:
    bool connect() {
        beast::error_code ec;
        plain_.reset();
        secure_.reset();
        const asio::ip::tcp::endpoint at(asio::ip::make_address("127.0.0.1"), port_);
        if (tls_) {
            secure_.emplace(ioc_, ssl_);
            beast::get_lowest_layer(*secure_).expires_after(std::chrono::seconds(20));
            beast::get_lowest_layer(*secure_).socket().connect(at, ec);
            if (!ec) set_socket_timeouts(beast::get_lowest_layer(*secure_).socket());
            if (!ec) SSL_set_tlsext_host_name(secure_->native_handle(), "localhost");
            if (!ec) secure_->handshake(asio::ssl::stream_base::client, ec);
        } else {
            plain_.emplace(ioc_);
            plain_->socket().connect(at, ec);
            if (!ec) set_socket_timeouts(plain_->socket());
        }
        connected_ = !ec;
        return connected_;
    }

    template <class Stream>
    Reply exchange_on(Stream& stream, http::request<http::string_body>& request) {
        beast::error_code ec;
        http::write(stream, request, ec);
        if (ec) return {};
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(stream, buffer, response, ec);
        if (ec) return {};
        Reply reply;
        reply.answered = true;
        reply.status = response.result_int();
        reply.body = response.body();
        reply.allow = std::string(response[http::field::allow]);
        reply.content_type = std::string(response[http::field::content_type]);
        reply.keep_alive = response.keep_alive();
        if (!reply.keep_alive) connected_ = false;
        return reply;
    }

    Reply exchange(http::request<http::string_body>& request) {
        if (tls_) {
            beast::get_lowest_layer(*secure_).expires_after(std::chrono::seconds(20));
            return exchange_on(*secure_, request);
        }
        return exchange_on(*plain_, request);
    }

    uint16_t port_;
    bool tls_;
    asio::io_context ioc_;
    asio::ssl::context ssl_;
    std::optional<beast::tcp_stream> plain_;
    std::optional<beast::ssl_stream<beast::tcp_stream>> secure_;
    bool connected_ = false;
};

// Writes raw bytes on a fresh connection, then reads until the server closes it or the deadline
// passes; the bytes that came back.
inline std::string raw_exchange(uint16_t port, const std::string& bytes, bool half_close = true) {
    asio::io_context ioc;
    beast::tcp_stream stream(ioc);
    beast::error_code ec;
    stream.socket().connect({asio::ip::make_address("127.0.0.1"), port}, ec);
    if (ec) return {};
    set_socket_timeouts(stream.socket());
    asio::write(stream.socket(), asio::buffer(bytes), ec);
    if (half_close) stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ec);
    std::string answer;
    char chunk[4096];
    for (;;) {
        const size_t n = stream.socket().read_some(asio::buffer(chunk), ec);
        answer.append(chunk, n);
        if (ec) break;
    }
    return answer;
}

}  // namespace glimdrop::testing
