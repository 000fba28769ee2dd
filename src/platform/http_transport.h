#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace glimdrop {

// One HTTP request as the leaderboard client makes it.
struct HttpRequest {
    std::string method;  // "GET" or "POST"
    std::string url;     // absolute
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // empty for a GET
};

// What came back: `answered` is false when no HTTP answer came at all (no connection, a refused
// certificate, a broken answer); `status` and `body` are then empty.
struct HttpResult {
    bool answered = false;
    int64_t status = 0;
    std::string body;
};

// The platform's HTTP client, for one request at a time. Plain C++ so that the leaderboard client
// above it needs no Qt; the application gives it the Qt one (QtHttpTransport).
class HttpTransport {
public:
    using Completion = std::function<void(const HttpResult&)>;
    virtual ~HttpTransport() = default;

    // Cancels any request in flight, then sends this one. False when it cannot be started (a
    // malformed URL, a scheme or host the game does not talk to): nothing is sent and `done`
    // never runs. Otherwise `done` runs once, later, on the thread that called, when the result
    // is known or the transport gives up on it (a time limit, an answer past its size limit:
    // then as no answer). The request reaches the server at most once.
    virtual bool start(const HttpRequest& request, Completion done) = 0;
    // Cancels the request in flight, if any: its completion never runs.
    virtual void cancel() = 0;
};

}  // namespace glimdrop
