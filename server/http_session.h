/*
 * Carries one connection through a chain of asynchronous steps: handshake, header, body, answer,
 * and back to the next header while the connection is kept. These steps run on the stream's
 * executor, a strand, so the fields need no lock; slow work runs on other threads, and its answer
 * is dispatched back before any field is touched. Each pending step holds a shared pointer, so the
 * session lives as long as something is under way, and its destructor takes it off the server's
 * list.
 */
#pragma once

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "http_server.h"

namespace glimdrop {

namespace beast = boost::beast;
namespace http = boost::beast::http;

constexpr size_t MAX_BODY = RequestHandler::MAX_BODY;
constexpr size_t MAX_BODY_WITH_LOG = RequestHandler::MAX_BODY_WITH_LOG;
constexpr auto IDLE_TIMEOUT = std::chrono::seconds(30);

// The client's address: the peer's, or for requests from the trusted proxy the last address of
// X-Forwarded-For (the one the proxy itself appended).
std::string client_address(const std::string& peer, const std::string& trust_proxy, beast::string_view forwarded);

// One connection, plain or TLS: reads requests one after another and answers each.
template <class Stream>
class HttpSession : public std::enable_shared_from_this<HttpSession<Stream>> {
public:
    // The extra arguments build the stream: the socket, and for TLS the context as well.
    template <class... Args>
    HttpSession(ServerShared& shared, std::string peer, Args&&... args)
        : shared_(shared), peer_(std::move(peer)), stream_(std::forward<Args>(args)...) {}

    ~HttpSession() { shared_.remove(id_); }

    void start() {
        auto self = this->shared_from_this();
        // The server's list gets a weak pointer: a shared one would keep the session alive, and
        // the destructor that removes the entry would not run.
        std::weak_ptr<HttpSession> weak = self;
        id_ = shared_.add([weak] {
            if (auto s = weak.lock()) boost::asio::dispatch(s->executor(), [s] { s->close_if_idle(); });
        });
        boost::asio::dispatch(executor(), [self] { self->handshake(); });
    }

private:
    auto executor() { return beast::get_lowest_layer(stream_).get_executor(); }

    void handshake() {
        if constexpr (std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>) {
            beast::get_lowest_layer(stream_).expires_after(IDLE_TIMEOUT);
            stream_.async_handshake(boost::asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code ec) {
                                        if (ec) return self->close();
                                        self->read();
                                    });
        } else {
            read();
        }
    }

    void read() {
        if (shared_.draining) return close();
        // A parser reads one message, so each request gets a new one, while buffer_ stays: it may
        // already hold the start of the next request.
        parser_.emplace();
        // Only a score's POST may carry a run log; the header says which request this is.
        parser_->body_limit(MAX_BODY_WITH_LOG);
        // Bytes left over from the last read belong to a new request, so the session does not
        // count as idle then.
        idle_ = buffer_.size() == 0;
        // Nothing renews this before the next read(), so the header, the body and the writing of
        // the answer share the one limit.
        beast::get_lowest_layer(stream_).expires_after(IDLE_TIMEOUT);
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = this->shared_from_this()](beast::error_code ec, size_t) { self->on_header(ec); });
    }

    void on_header(beast::error_code ec) {
        // on_read() sorts the errors of both stages into those that just close and those that get
        // an answer.
        if (ec) return on_read(ec);
        const auto& header = parser_->get();
        // Other requests get the smaller limit. The header was parsed under the larger one, so a
        // declared length is checked here, and the new limit holds a body that declares none, such
        // as a chunked one.
        if (!shared_.handler.is_score_post(std::string(header.method_string()), std::string(header.target()))) {
            if (parser_->content_length() && *parser_->content_length() > MAX_BODY)
                return on_read(http::error::body_limit);
            parser_->body_limit(MAX_BODY);
        }
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](beast::error_code ec, size_t) { self->on_read(ec); });
    }

    void close_if_idle() {
        // Idle: waiting for a request of which nothing has come, not even into the socket.
        beast::error_code ignored;
        auto& socket = beast::get_lowest_layer(stream_).socket();
        // No parser yet means the handshake is not done. A session with a request under way is
        // left alone: respond() sees the draining flag, turns keep-alive off and closes after the
        // write.
        if (!parser_ || (idle_ && !parser_->got_some() && socket.available(ignored) == 0)) socket.close(ignored);
    }

    void on_read(beast::error_code ec) {
        idle_ = false;
        // Here the client has gone, took too long or the socket was closed, so no answer is tried.
        if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
            ec == boost::asio::error::operation_aborted || ec == boost::asio::error::connection_reset ||
            ec == boost::asio::error::bad_descriptor) {
            return close();
        }
        if (ec) {
            // Too large, or not HTTP: answer once and hang up.
            const bool too_large =
                ec == http::error::body_limit || ec == http::error::buffer_overflow || ec == http::error::header_limit;
            // When the header itself failed, its fields may be incomplete, so the log gets an
            // empty method and target, and the version falls back to 11.
            const bool have_header = parser_->is_header_done();
            method_ = have_header ? std::string(parser_->get().method_string()) : std::string();
            target_ = have_header ? std::string(parser_->get().target()) : std::string();
            version_ = have_header ? parser_->get().version() : 11;
            client_ = peer_;
            ApiResponse r = too_large ? error_response(413, "The request is too large.")
                                      : error_response(400, "The request is not valid HTTP.");
            // Unread bytes of the bad request may still follow, and the start of a next one could
            // not be told from them, so the connection is not kept.
            return respond(std::move(r), false);
        }
        http::request<http::string_body>& request = parser_->get();
        read_at_ = std::chrono::steady_clock::now();
        // Kept as copies, because api moves to another thread while respond() still needs these
        // for the log.
        method_ = std::string(request.method_string());
        target_ = std::string(request.target());
        version_ = request.version();
        client_ = client_address(peer_, shared_.trust_proxy, request["X-Forwarded-For"]);
        const bool keep_alive = request.keep_alive();
        ApiRequest api{method_, target_, std::move(request.body()), client_};
        // This runs on a thread that serves connections, so it must not wait on the store.
        if (std::optional<ApiResponse> at_once = shared_.handler.answer_at_once(api)) {
            return respond(std::move(*at_once), keep_alive);
        }
        // Without verifiers a score takes the common way below, through handle().
        if (shared_.verifiers && shared_.handler.is_score_post(api.method, api.target))
            return check_score(std::move(api), keep_alive);
        auto& threads = shared_.handler.is_read(api.method, api.target) ? *shared_.readers : *shared_.workers;
        boost::asio::post(threads, [self = this->shared_from_this(), keep_alive, api = std::move(api)] {
            ApiResponse response = self->shared_.handler.handle(api);
            boost::asio::dispatch(self->executor(), [self, keep_alive, response = std::move(response)]() mutable {
                self->respond(std::move(response), keep_alive);
            });
        });
    }

    // A score is checked, its run replayed, on a verifier thread; then a worker writes it.
    void check_score(ApiRequest api, bool keep_alive) {
        auto self = this->shared_from_this();
        auto answer = [self, keep_alive](ApiResponse response) {
            boost::asio::dispatch(self->executor(), [self, keep_alive, response = std::move(response)]() mutable {
                self->respond(std::move(response), keep_alive);
            });
        };
        const bool queued = shared_.verifiers->submit([self, answer, api = std::move(api)](ReplayVerifier& verifier) {
            // The shared pointer carries the checked score from the verifier thread to the worker
            // without copying the record.
            auto checked =
                std::make_shared<RequestHandler::CheckedScore>(self->shared_.handler.check_score(api, &verifier));
            // A refused score is answered from here and takes up no worker.
            if (checked->refusal) return answer(std::move(*checked->refusal));
            boost::asio::post(*self->shared_.workers,
                              [self, answer, checked] { answer(self->shared_.handler.store_score(checked->record)); });
        });
        if (!queued) {
            // Every verifier thread has a full queue: the score is refused whole, nothing written.
            ApiResponse busy = error_response(503, "The leaderboard is busy. Please try again in a minute.");
            busy.retry_after = 60;
            respond(std::move(busy), keep_alive);
        }
    }

    void respond(ApiResponse r, bool keep_alive) {
        // The write's handler holds this pointer too, which keeps the message alive until the
        // write ends. A version below 10 is answered as 11.
        auto response = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(r.status),
                                                                            version_ >= 10 ? version_ : 11);
        response->set(http::field::content_type, "application/json");
        response->set(http::field::cache_control, "no-store");
        if (!r.allow.empty()) response->set(http::field::allow, r.allow);
        if (r.retry_after > 0) response->set(http::field::retry_after, std::to_string(r.retry_after));
        // While the server drains, this tells the client that the connection ends, and the write
        // handler then closes instead of reading on.
        response->keep_alive(keep_alive && !shared_.draining);
        response->body() = std::move(r.body);
        response->prepare_payload();
        shared_.log.write(client_, method_, target_, version_, r.status, response->body().size());
        if (shared_.metrics) {
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - read_at_;
            // Until a whole request has been read on this connection there is no start time, and 0
            // seconds are counted.
            shared_.metrics->observe(method_, target_, r.status, read_at_ == Clock::time_point{} ? 0 : took.count());
        }
        http::async_write(stream_, *response,
                          [self = this->shared_from_this(), response](beast::error_code ec, size_t) {
                              if (ec || !response->keep_alive()) return self->close();
                              self->read();
                          });
    }

    // Works in two passes. On a plain stream the first ends the sending side and starts linger();
    // when that stops it calls back here, closing_ is set and the socket closes. With TLS the
    // first pass starts the TLS shutdown, limited to 5 seconds, whose handler closes the socket; a
    // second call in the meantime closes it at once.
    void close() {
        if constexpr (std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>) {
            if (!closing_) {
                closing_ = true;
                beast::get_lowest_layer(stream_).expires_after(std::chrono::seconds(5));
                stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) {
                    beast::error_code ignored;
                    beast::get_lowest_layer(self->stream_).socket().close(ignored);
                });
                return;
            }
        }
        beast::error_code ignored;
        auto& socket = beast::get_lowest_layer(stream_).socket();
        socket.shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
        if (closing_ || !socket.is_open()) {
            socket.close(ignored);
            return;
        }
        // A client still sending (a body too large, say) would get a reset in place of the answer
        // if the socket closed on its unread bytes: read and drop them for a moment first.
        closing_ = true;
        linger();
    }

    void linger() {
        auto& tcp = beast::get_lowest_layer(stream_);
        tcp.expires_after(std::chrono::seconds(2));
        tcp.async_read_some(boost::asio::buffer(scratch_),
                            [self = this->shared_from_this()](beast::error_code ec, size_t) {
                                // The end of the client's stream arrives as an error, as does the
                                // 2 second limit; either one leads to the second pass of close().
                                if (ec) return self->close();
                                self->linger();
                            });
    }

    ServerShared& shared_;
    std::string peer_;
    Stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    uint64_t id_ = 0;
    bool idle_ = false;
    bool closing_ = false;
    // Takes the bytes that linger() drops; nothing reads them.
    char scratch_[1024];
    std::string method_, target_, client_;
    unsigned version_ = 11;
    using Clock = std::chrono::steady_clock;
    Clock::time_point read_at_{};
};

}  // namespace glimdrop
