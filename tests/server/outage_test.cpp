// The store failing under a running server: a full disk (a file-size limit on the server's own
// process), and a PostgreSQL that restarts or hangs beneath it. Writes answer 503 and nothing
// spins, /health tells the truth, the log says what happened once, and service comes back.
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>

#include "server_test_support.h"

namespace glimdrop::testing {
namespace {

using nlohmann::json;

size_t count_of(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Caps the size of the files the process may write: with 1 byte, every write to the disk fails
// as on a full one. RLIM_INFINITY lifts it.
bool limit_file_size(pid_t pid, rlim_t bytes) {
    rlimit now{};
    if (::prlimit(pid, RLIMIT_FSIZE, nullptr, &now) != 0) return false;
    const rlimit next{std::min(bytes, now.rlim_max), now.rlim_max};
    return ::prlimit(pid, RLIMIT_FSIZE, &next, nullptr) == 0;
}

TEST(StoreOutage, AFullDiskIsToldOnceOnHealthAndInTheLogUntilWritesWorkAgain) {
    ServerUnderTest server("sqlite");
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    TestClient client(server.port());
    const std::string today = board_path("normal", utc_today());
    ASSERT_EQ(client.post(today, score_body(player_id(1), "Before", 100, false)).status, 200u);
    ASSERT_EQ(client.get("/health").status, 200u);

    ASSERT_TRUE(limit_file_size(server.process().pid(), 1));
    EXPECT_EQ(client.post(today, score_body(player_id(2), "During", 200, false)).status, 503u);
    EXPECT_EQ(client.post(today, score_body(player_id(3), "During Two", 300, false)).status, 503u);
    EXPECT_EQ(client.post(BASE + "/profile", name_body(player_id(1), "Renamed")).status, 503u);
    EXPECT_EQ(client.get("/health").status, 503u);
    EXPECT_EQ(client.get("/health").status, 503u);
    // Reads still work, and show what was there.
    const Reply read = client.get(today);
    EXPECT_EQ(read.status, 200u);
    EXPECT_EQ(read.json(), json::parse(R"({"entries":[{"name":"Before","score":100}]})"));

    ASSERT_TRUE(limit_file_size(server.process().pid(), RLIM_INFINITY));
    EXPECT_EQ(client.get("/health").status, 200u);  // it tries a write of its own
    EXPECT_EQ(client.post(today, score_body(player_id(2), "During", 200, false)).status, 200u);
    EXPECT_EQ(client.get(today).json()["entries"].size(), 2u);

    ASSERT_EQ(server.process().kill(SIGTERM), 0);
    const std::string log = server.process().stderr_text();
    EXPECT_EQ(count_of(log, "writes to the store fail: "), 1u) << log;
    EXPECT_EQ(count_of(log, "writes to the store succeed again, after 5 failed"), 1u) << log;
    EXPECT_LT(log.find("writes to the store fail: "), log.find("succeed again")) << log;
}

}  // namespace
}  // namespace glimdrop::testing
