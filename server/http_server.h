#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "accept_backoff.h"
#include "access_log.h"
#include "metrics.h"
#include "request_handler.h"
#include "server_options.h"
#include "verifier_pool.h"

namespace glimdrop {

// What every connection sees of the server: the handler, the log, the draining flag.
struct ServerShared {
    ServerShared(RequestHandler& h, AccessLog& l) : handler(h), log(l) {}
    RequestHandler& handler;
    // The threads that run the handler, so that waiting on the store never holds up the
    // threads that serve the connections.
    std::unique_ptr<boost::asio::thread_pool> workers;
    // The threads that serve board and run-log reads, apart from the writes.
    std::unique_ptr<boost::asio::thread_pool> readers;
    // Where a score's POST is checked (its run log replayed) before a worker writes it.
    VerifierPool* verifiers = nullptr;
    AccessLog& log;
    std::string trust_proxy;  // empty: X-Forwarded-For is never read
    std::atomic<bool> draining{false};
    Metrics* metrics = nullptr;  // none: nothing is counted

    // Sessions register a way to be closed when they sit idle; SIGTERM calls them all.
    std::mutex mutex;
    std::unordered_map<uint64_t, std::function<void()>> idle_closers;
    uint64_t next_id = 0;
    uint64_t add(std::function<void()> closer);
    void remove(uint64_t id);
    size_t open_sessions();
};

// The HTTP(S) front: accepts connections, reads one request at a time on each (keep-alive), hands
// it to the RequestHandler and writes the answer. Many connections share a few threads.
class HttpServer {
public:
    HttpServer(const ServerOptions& options, RequestHandler& handler, AccessLog& log);

    // Binds the address and loads the certificate. False with a message in `error`.
    bool start(std::string& error);
    uint16_t port() const { return port_; }
    void set_verifiers(VerifierPool& verifiers) { shared_.verifiers = &verifiers; }

    // Counts every answer in `metrics`, and lets it ask for the open connections.
    void set_metrics(Metrics& metrics);

    // Serves on `threads` threads, with `store_threads` for the handler and `read_threads` for
    // its reads, until SIGTERM or SIGINT, then drains the requests in flight and returns.
    void run(int threads, int store_threads, int read_threads);

private:
    void accept();
    void drain();
    void wait_for_sessions();

    const ServerOptions& options_;
    // Declared before the io_context: handlers it still holds when destroyed reach into it.
    ServerShared shared_;
    boost::asio::io_context ioc_;
    std::optional<boost::asio::ssl::context> tls_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::signal_set signals_;
    boost::asio::steady_timer drain_timer_;
    boost::asio::steady_timer accept_timer_;  // the pause after a failed accept
    AcceptBackoff backoff_;
    std::chrono::steady_clock::time_point drain_deadline_{};
    uint16_t port_ = 0;
};

}  // namespace glimdrop
