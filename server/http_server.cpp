/*
 * Listens for connections, gives each a session on its own strand, and shuts down in order on a
 * signal. start() must succeed before run(), which creates the worker and reader pools, begins
 * accepting and lends its own thread to the io_context. A signal leads to drain(), which stops
 * accepting, asks idle sessions to close and then polls the session list until it is empty or the
 * time is up. That list, guarded by a mutex, serves both as the connection count and as the set of
 * closers.
 */
#include "http_server.h"

#include <sys/resource.h>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include <csignal>
#include <iostream>
#include <thread>
#include <vector>

#include "http_session.h"
#include "tls_policy.h"

namespace glimdrop {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

constexpr auto DRAIN_LIMIT = std::chrono::seconds(20);

std::string trimmed(beast::string_view text) {
    size_t start = 0, end = text.size();
    while (start < end && (text[start] == ' ' || text[start] == '\t')) ++start;
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return std::string(text.substr(start, end - start));
}

}  // namespace

std::string client_address(const std::string& peer, const std::string& trust_proxy, beast::string_view forwarded) {
    // The two are compared as text, so trust_proxy has to be in the form to_string() gives; the
    // constructor sees to that.
    if (trust_proxy.empty() || peer != trust_proxy || forwarded.empty()) return peer;
    const size_t comma = forwarded.rfind(',');
    const std::string last = trimmed(comma == beast::string_view::npos ? forwarded : forwarded.substr(comma + 1));
    boost::system::error_code ec;
    const auto address = asio::ip::make_address(last, ec);
    return ec ? peer : address.to_string();
}

uint64_t ServerShared::add(std::function<void()> closer) {
    std::lock_guard lock(mutex);
    // Ids start at 1, so the 0 of a session that was never started matches nothing in remove().
    const uint64_t id = ++next_id;
    idle_closers.emplace(id, std::move(closer));
    return id;
}

void ServerShared::remove(uint64_t id) {
    std::lock_guard lock(mutex);
    idle_closers.erase(id);
}

size_t ServerShared::open_sessions() {
    std::lock_guard lock(mutex);
    return idle_closers.size();
}

HttpServer::HttpServer(const ServerOptions& options, RequestHandler& handler, AccessLog& log)
    : options_(options),
      shared_(handler, log),
      acceptor_(asio::make_strand(ioc_)),
      signals_(ioc_, SIGTERM, SIGINT),
      drain_timer_(ioc_),
      accept_timer_(acceptor_.get_executor()),
      backoff_([](const std::string& line) { std::cerr << "glimdrop-leaderboard: " << line << std::endl; }) {
    if (!options.trust_proxy.empty()) {
        boost::system::error_code ec;
        const auto address = asio::ip::make_address(options.trust_proxy, ec);
        // A setting that does not parse leaves trust_proxy empty, and the forwarded header is then
        // ignored.
        if (!ec) shared_.trust_proxy = address.to_string();
    }
}

void HttpServer::set_metrics(Metrics& metrics) {
    shared_.metrics = &metrics;
    // The callback points back to this server, so it must not be called once the server is gone.
    metrics.open_connections = [this] { return shared_.open_sessions(); };
}

bool HttpServer::start(std::string& error) {
    if (options_.tls()) {
        tls_.emplace(asio::ssl::context::tls_server);
        tls_->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                          asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1 |
                          asio::ssl::context::single_dh_use);
        if (!TlsPolicy::apply(*tls_, error)) {
            error = "cannot set the TLS cipher suites: " + error;
            return false;
        }
        boost::system::error_code ec;
        tls_->use_certificate_chain_file(options_.tls_cert, ec);
        if (ec) {
            error = "cannot read the certificate " + options_.tls_cert + ": " + ec.message();
            return false;
        }
        tls_->use_private_key_file(options_.tls_key, asio::ssl::context::pem, ec);
        if (ec) {
            error = "cannot read the private key " + options_.tls_key + ": " + ec.message();
            return false;
        }
    }
    boost::system::error_code ec;
    // make_address reads numeric addresses only and looks up no names.
    const std::string host = options_.host == "localhost" ? "127.0.0.1" : options_.host;
    const tcp::endpoint endpoint(asio::ip::make_address(host, ec), options_.port);
    // Each step runs only if the one before it worked, so ec still holds the first failure when
    // the message is made.
    if (!ec) acceptor_.open(endpoint.protocol(), ec);
    if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port) + ": " + ec.message();
        return false;
    }
    // With port 0 the system picks a free port, so the number is read back from the socket.
    port_ = acceptor_.local_endpoint().port();
    return true;
}

void HttpServer::accept() {
    // The socket is built on a new strand, so the handlers of one session do not run at the same
    // time even though several threads serve the io_context.
    acceptor_.async_accept(asio::make_strand(ioc_), [this](boost::system::error_code ec, tcp::socket socket) {
        if (ec) {
            if (!acceptor_.is_open() || shared_.draining) return;
            // Out of descriptors, say: pause rather than spin, and let connections end meanwhile.
            accept_timer_.expires_after(backoff_.failed(ec.message()));
            accept_timer_.async_wait([this](boost::system::error_code e) {
                if (!e && !shared_.draining) accept();
            });
            return;
        }
        // A session registers itself inside start(), before the next accept is asked for, so this
        // count already includes the connection taken just before.
        if (shared_.open_sessions() >= static_cast<size_t>(options_.max_connections)) {
            backoff_.over_limit(options_.max_connections);
            boost::system::error_code ignored;
            socket.close(ignored);
        } else {
            backoff_.accepted();
            boost::system::error_code peer_ec;
            const auto remote = socket.remote_endpoint(peer_ec);
            std::string peer = peer_ec ? std::string("-") : remote.address().to_string();
            socket.set_option(tcp::no_delay(true), peer_ec);
            if (tls_) {
                std::make_shared<HttpSession<beast::ssl_stream<beast::tcp_stream>>>(shared_, std::move(peer),
                                                                                    std::move(socket), *tls_)
                    ->start();
            } else {
                std::make_shared<HttpSession<beast::tcp_stream>>(shared_, std::move(peer), std::move(socket))->start();
            }
        }
        if (!shared_.draining) accept();
    });
}

void HttpServer::drain() {
    shared_.draining = true;
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    accept_timer_.cancel();
    std::vector<std::function<void()>> closers;
    {
        // The closers are copied and called after the lock is released: one may drop the last
        // reference to its session, whose destructor takes this same mutex in remove().
        std::lock_guard lock(shared_.mutex);
        for (auto& [id, closer] : shared_.idle_closers) closers.push_back(closer);
    }
    for (auto& closer : closers) closer();
    drain_deadline_ = std::chrono::steady_clock::now() + DRAIN_LIMIT;
    wait_for_sessions();
}

void HttpServer::wait_for_sessions() {
    // Requests in flight finish and their connections close; idle ones were closed above.
    if (shared_.open_sessions() == 0 || std::chrono::steady_clock::now() > drain_deadline_) {
        // stop() abandons what is still waiting, so sessions that outlast the deadline may end
        // without their answer.
        ioc_.stop();
        return;
    }
    drain_timer_.expires_after(std::chrono::milliseconds(20));
    drain_timer_.async_wait([this](boost::system::error_code) { wait_for_sessions(); });
}

void HttpServer::run(int threads, int store_threads, int read_threads) {
    // Each connection holds a descriptor; the stores and the log hold a few more.
    rlimit files{};
    // With 1000 connections allowed, a descriptor limit below 1064 brings the warning; the server
    // starts all the same.
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY &&
        files.rlim_cur < static_cast<rlim_t>(options_.max_connections) + 64) {
        std::cerr << "glimdrop-leaderboard: warning: the descriptor limit (" << files.rlim_cur
                  << ") is below --max-connections (" << options_.max_connections
                  << ") and what the store needs: raise it (ulimit -n, LimitNOFILE) or lower --max-connections"
                  << std::endl;
    }
    // Both pools must exist before accept(), since sessions post to them through these pointers.
    shared_.workers = std::make_unique<asio::thread_pool>(store_threads);
    shared_.readers = std::make_unique<asio::thread_pool>(read_threads);
    signals_.async_wait([this](boost::system::error_code ec, int) {
        // Posted to the acceptor's strand, so that closing the acceptor cannot run beside an
        // accept handler.
        if (!ec) asio::post(acceptor_.get_executor(), [this] { drain(); });
    });
    accept();
    std::vector<std::thread> pool;
    // The calling thread is one of the count: with threads at 4, this starts 3 more.
    for (int i = 1; i < threads; ++i) pool.emplace_back([this] { ioc_.run(); });
    ioc_.run();
    for (std::thread& t : pool) t.join();
    // Work already handed to the pools, such as a score being written, finishes before run()
    // returns.
    shared_.workers->join();
    shared_.readers->join();
}

}  // namespace glimdrop
