// A flood of connections: the server out of file descriptors (a low limit set on its running
// process), and past --max-connections. It must not spin, must say so once, and must serve
// again as soon as connections end.
#include <signal.h>
#include <sys/resource.h>

#include <boost/asio/ip/tcp.hpp>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "accept_backoff.h"
#include "server_test_support.h"

namespace glimdrop::testing {
namespace {

namespace asio = boost::asio;

size_t count_of(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

size_t open_descriptors(pid_t pid) {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        (void)entry;
        ++n;
    }
    return n;
}

// The process's CPU time so far, in clock ticks.
long cpu_ticks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return utime + stime;
}

// An idle connection that the server has taken (one request answered on it).
std::unique_ptr<TestClient> held_connection(uint16_t port) {
    auto client = std::make_unique<TestClient>(port);
    return client->get("/health").status == 200 ? std::move(client) : nullptr;
}

asio::ip::tcp::socket connect_raw(asio::io_context& ioc, uint16_t port) {
    asio::ip::tcp::socket socket(ioc);
    boost::system::error_code ec;
    socket.connect({asio::ip::make_address("127.0.0.1"), port}, ec);
    set_socket_timeouts(socket.native_handle(), 20);
    return socket;
}

TEST(ConnectionFlood, PausesDoubleUpToASecondAndEachStreakIsToldOnceEachWay) {
    std::vector<std::string> lines;
    AcceptBackoff backoff([&](const std::string& line) { lines.push_back(line); });
    std::vector<int64_t> pauses;
    for (int i = 0; i < 9; ++i) pauses.push_back(backoff.failed("Too many open files").count());
    EXPECT_EQ(pauses, (std::vector<int64_t>{10, 20, 40, 80, 160, 320, 640, 1000, 1000}));
    backoff.accepted();
    backoff.accepted();
    EXPECT_EQ(backoff.failed("Too many open files").count(), 10);
    backoff.over_limit(7);
    backoff.over_limit(7);
    backoff.accepted();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "cannot accept connections: Too many open files; trying again after pauses of up to 1 s",
                         "accepting connections again, after 9 failed tries",
                         "cannot accept connections: Too many open files; trying again after pauses of up to 1 s",
                         "7 connections open (--max-connections): closing new ones until some end",
                         "accepting connections again, after 1 failed tries",
                         "below --max-connections again, after closing 2 at once",
                     }));
}

TEST(ConnectionFlood, OutOfDescriptorsTheServerPausesInsteadOfSpinningAndServesWhenTheyFree) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitisers' own checks need descriptors (the vptr check opens a pipe to probe memory)
    // and report the server's objects as broken when there are none.
    GTEST_SKIP() << "not under the sanitisers: their runtime needs file descriptors of its own";
#endif
    ServerUnderTest server("sqlite", {"--threads", "2"});
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    const pid_t pid = server.process().pid();
    ASSERT_EQ(TestClient(server.port()).get("/health").status, 200u);
    // Room for three more descriptors than it holds now.
    const rlim_t limit = open_descriptors(pid) + 3;
    const rlimit low{limit, limit};
    ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, &low, nullptr), 0);

    asio::io_context ioc;
    std::vector<asio::ip::tcp::socket> flood;
    for (int i = 0; i < 12; ++i) flood.push_back(connect_raw(ioc, server.port()));
    // The kernel holds the rest in the backlog; the server keeps failing to accept them.
    const long before = cpu_ticks(pid);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long used = cpu_ticks(pid) - before;
    EXPECT_LT(used, 30) << "ticks of CPU in one second with no descriptor left";

    flood.clear();  // the connections end, descriptors free up
    const Reply served = TestClient(server.port()).get("/health");
    EXPECT_EQ(served.status, 200u);
    ASSERT_EQ(server.process().kill(SIGTERM), 0);
    // One line for the long streak while the flood held every descriptor; the backlog of closed
    // connections taken after it may start a short streak or two, each told once and ended.
    const std::string log = server.process().stderr_text();
    const size_t streaks = count_of(log, "cannot accept connections: ");
    EXPECT_GE(streaks, 1u) << log;
    EXPECT_LE(streaks, 4u) << log;
    EXPECT_EQ(count_of(log, "accepting connections again"), streaks) << log;
}

TEST(ConnectionFlood, PastMaxConnectionsANewConnectionIsClosedAtOnce) {
    ServerUnderTest server("sqlite", {"--max-connections", "4"});
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    std::vector<std::unique_ptr<TestClient>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(held_connection(server.port()));
        ASSERT_TRUE(held.back());
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(raw_exchange(server.port(), "GET /health HTTP/1.1\r\nHost: x\r\n\r\n", false), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(raw_exchange(server.port(), "GET /health HTTP/1.1\r\nHost: x\r\n\r\n", false), "");
    // The held ones are still served; once one ends, a new one is too.
    EXPECT_EQ(held[0]->get("/health").status, 200u);
    held.pop_back();
    // The server sees the end of that connection a moment later.
    std::string answer;
    for (int attempt = 0; attempt < 100 && answer.empty(); ++attempt) {
        answer = raw_exchange(server.port(), "GET /health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        if (answer.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    ASSERT_EQ(server.process().kill(SIGTERM), 0);
    const std::string log = server.process().stderr_text();
    EXPECT_EQ(count_of(log, "4 connections open (--max-connections)"), 1u) << log;
    EXPECT_EQ(count_of(log, "below --max-connections again, after closing "), 1u) << log;
}

}  // namespace
}  // namespace glimdrop::testing
