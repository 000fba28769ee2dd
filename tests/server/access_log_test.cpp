// The access log, gathered in memory: every line written by a clean stop (SIGTERM), and lines
// out within about a second while the server runs.
#include <signal.h>
#include <sys/inotify.h>

#include "server_test_support.h"

namespace glimdrop::testing {
namespace {

// Sends requests to a real server process and reads its access log back, counting one line per
// newline. The first test stops the server cleanly before it reads, so the whole log must be out
// by then. The second reads while the server still runs and sleeps on inotify between looks, so it
// wakes on writes to the file.
size_t lines_of(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

TEST(AccessLog, HoldsEveryRequestAfterSigterm) {
    ServerUnderTest server("sqlite");
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    const int64_t today = utc_today();
    std::vector<std::unique_ptr<TestClient>> clients;
    for (int c = 0; c < 3; ++c) clients.push_back(std::make_unique<TestClient>(server.port()));
    const int requests = 300;
    for (int i = 0; i < requests; ++i) {
        // The remainders by 3, 2 and 5 together repeat only after 30 requests, so each connection
        // sends both kinds of request to both boards.
        TestClient& client = *clients[static_cast<size_t>(i % 3)];
        const std::string target = board_path(i % 2 ? "normal" : "daily", today) + "?n=" + std::to_string(i);
        if (i % 5 == 0) {
            ASSERT_EQ(client.post(target, score_body(player_id(i), "Logged", i, i % 2 == 0)).status, 200u);
        } else {
            ASSERT_EQ(client.get(target).status, 200u);
        }
    }
    ASSERT_EQ(server.process().kill(SIGTERM), 0);
    const std::string log = server.process().access_log();
    EXPECT_EQ(lines_of(log), static_cast<size_t>(requests));
    for (int i : {0, 1, 150, 298, 299}) {
        // The text after the number keeps "?n=1" from matching "?n=150".
        EXPECT_NE(log.find("?n=" + std::to_string(i) + " HTTP/1.1\" 200 "), std::string::npos) << i;
    }
}

TEST(AccessLog, ReachesTheFileWithinAboutASecondWhileServing) {
    ServerUnderTest server("sqlite");
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    const auto log = server.folder().path() / "access.log";
    // Woken by the file's own changes, not by a clock.
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The watch is set before the request, so a write after it cannot be missed.
    ASSERT_GE(::inotify_add_watch(watch, log.c_str(), IN_MODIFY), 0);
    TestClient client(server.port());
    ASSERT_EQ(client.get("/health").status, 200u);
    const auto asked = std::chrono::steady_clock::now();
    while (lines_of(server.process().access_log()) < 1) {
        pollfd p{watch, POLLIN, 0};
        ASSERT_GT(::poll(&p, 1, 5000), 0) << "no line within 5 s";
        char events[4096];
        // Taking the events out makes the next poll wait for a new change.
        ASSERT_GT(::read(watch, events, sizeof events), 0);
    }
    ::close(watch);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(3));
    EXPECT_TRUE(server.process().running());
}

}  // namespace
}  // namespace glimdrop::testing
