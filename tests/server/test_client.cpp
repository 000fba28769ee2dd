/*
 * Blocking HTTP/1.1 over loopback for the tests: a client that keeps its connection between
 * requests, and a one-shot exchange of raw bytes. The client's public methods forward to a hidden
 * Connection, which owns the contexts and at most one open stream. A request is built once, a
 * stream is opened if none is marked connected, and the answer is copied into a Reply. Network
 * failures come back as an unanswered Reply, not as an exception.
 */
#include "test_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <sys/socket.h>
#include <sys/time.h>

#include <chrono>
#include <optional>

namespace glimdrop::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;

void set_socket_timeouts(int socket, int seconds) {
    timeval limit{seconds, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

// The sockets and the TLS context behind one TestClient.
class TestClient::Connection {
public:
    // An empty certificate path selects plain HTTP. Nothing connects until the first send, but a
    // certificate file that cannot be loaded throws here.
    Connection(uint16_t port, const std::string& trusted_cert)
        : port_(port), tls_(!trusted_cert.empty()), ssl_(asio::ssl::context::tls_client) {
        if (tls_) {
            ssl_.set_verify_mode(asio::ssl::verify_peer);
            ssl_.load_verify_file(trusted_cert);
        }
    }

    Reply send(http::verb method, const std::string& target, const std::string& body,
               const std::vector<std::pair<std::string, std::string>>& headers) {
        http::request<http::string_body> request(method, target, 11);
        request.set(http::field::host, "127.0.0.1");
        request.set(http::field::accept, "application/json");
        if (!body.empty() || method == http::verb::post) request.set(http::field::content_type, "application/json");
        // set replaces a field of the same name, so a caller's header wins over the defaults
        // above.
        for (const auto& [name, value] : headers) request.set(name, value);
        request.body() = body;
        request.prepare_payload();
        for (int attempt = 0; attempt < 2; ++attempt) {
            // A failed connect ends the send at once; only a failed exchange gets the second try.
            // On a stale connection attempt 0 fails, the flag drops, and attempt 1 connects anew.
            if (!connected_ && !connect()) return {};
            Reply reply = exchange(request);
            if (reply.answered) return reply;
            connected_ = false;  // a closed keep-alive connection: once more on a fresh one
        }
        return {};
    }

    // Only lowers the flag: the old socket stays open until the next connect resets it or the
    // client is destroyed.
    void disconnect() { connected_ = false; }

private:
    // Each step runs only while ec is clear, because a later call that succeeds would overwrite an
    // earlier error.
    bool connect() {
        beast::error_code ec;
        plain_.reset();
        secure_.reset();
        const asio::ip::tcp::endpoint at(asio::ip::make_address("127.0.0.1"), port_);
        if (tls_) {
            secure_.emplace(ioc_, ssl_);
            beast::get_lowest_layer(*secure_).expires_after(std::chrono::seconds(20));
            beast::get_lowest_layer(*secure_).socket().connect(at, ec);
            if (!ec) set_socket_timeouts(beast::get_lowest_layer(*secure_).socket().native_handle());
            // The server name travels in the first handshake message, so it has to be set before
            // the handshake.
            if (!ec) SSL_set_tlsext_host_name(secure_->native_handle(), "localhost");
            if (!ec) secure_->handshake(asio::ssl::stream_base::client, ec);
        } else {
            plain_.emplace(ioc_);
            plain_->socket().connect(at, ec);
            if (!ec) set_socket_timeouts(plain_->socket().native_handle());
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
        // Saves the next send from spending its first attempt on a connection the server is
        // closing.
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
    // Declared before the streams, which refer to it and to ssl_, so that they are destroyed
    // first.
    asio::io_context ioc_;
    asio::ssl::context ssl_;
    std::optional<beast::tcp_stream> plain_;
    std::optional<beast::ssl_stream<beast::tcp_stream>> secure_;
    bool connected_ = false;
};

TestClient::TestClient(uint16_t port, std::string trusted_cert)
    : connection_(std::make_unique<Connection>(port, trusted_cert)) {}

TestClient::~TestClient() = default;

Reply TestClient::send(http::verb method, const std::string& target, const std::string& body,
                       const std::vector<std::pair<std::string, std::string>>& headers) {
    return connection_->send(method, target, body, headers);
}

void TestClient::disconnect() { connection_->disconnect(); }

std::string raw_exchange(uint16_t port, const std::string& bytes, bool half_close) {
    asio::io_context ioc;
    beast::tcp_stream stream(ioc);
    beast::error_code ec;
    stream.socket().connect({asio::ip::make_address("127.0.0.1"), port}, ec);
    if (ec) return {};
    set_socket_timeouts(stream.socket().native_handle());
    asio::write(stream.socket(), asio::buffer(bytes), ec);
    // Tells the server that no more input comes, while its answer can still be read.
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
