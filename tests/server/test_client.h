#pragma once

// The tests' HTTP client. Beast's templates are instantiated once, in test_client.cpp: this header
// needs only the verbs.
#include <boost/beast/http/verb.hpp>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace glimdrop::testing {

namespace http = boost::beast::http;

// Blocking reads and writes on a test socket (its file descriptor) give up after this long
// instead of hanging.
void set_socket_timeouts(int socket, int seconds = 20);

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
    explicit TestClient(uint16_t port, std::string trusted_cert = {});
    ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    Reply get(const std::string& target) { return send(http::verb::get, target, ""); }
    Reply post(const std::string& target, const std::string& body) { return send(http::verb::post, target, body); }

    Reply send(http::verb method, const std::string& target, const std::string& body,
               const std::vector<std::pair<std::string, std::string>>& headers = {});

    void disconnect();

private:
    class Connection;
    std::unique_ptr<Connection> connection_;
};

// Writes raw bytes on a fresh connection, then reads until the server closes it or the deadline
// passes; the bytes that came back.
std::string raw_exchange(uint16_t port, const std::string& bytes, bool half_close = true);

}  // namespace glimdrop::testing
