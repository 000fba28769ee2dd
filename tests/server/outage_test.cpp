// The store failing under a running server: a full disk (a file-size limit on the server's own
// process), and a PostgreSQL that restarts or hangs beneath it. Writes answer 503 and nothing
// spins, /health tells the truth, the log says what happened once, and service comes back.
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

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
    EXPECT_EQ(read.json(),
              json::parse(R"({"entries":[{"name":"Before","score":100,"verified":false,"replay":false}]})"));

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

namespace glimdrop::testing {
namespace {

// A PostgreSQL cluster of the test's own (postgres_cluster.sh), to restart, stop and freeze
// without touching the one the other tests share.
class OwnCluster {
public:
    OwnCluster() { ok_ = script("start"); }
    ~OwnCluster() {
        resume();
        script("stop");
    }
    bool ok() const { return ok_; }
    bool script(const std::string& action) {
        return std::system((std::string(GLIMDROP_POSTGRES_CLUSTER) + " " + action + " '" + state_.path().string() +
                            "' >/dev/null")
                               .c_str()) == 0;
    }
    std::string url() const {
        std::ifstream in(state_.path() / "url");
        std::string url;
        std::getline(in, url);
        return url + "/postgres";
    }

    // Every process of the cluster stopped, as a database that hangs: the connections stay
    // open and the kernel takes their bytes, but nothing answers.
    void freeze() {
        frozen_ = processes();
        for (pid_t pid : frozen_) ::kill(pid, SIGSTOP);
    }
    void resume() {
        for (auto it = frozen_.rbegin(); it != frozen_.rend(); ++it) ::kill(*it, SIGCONT);
        frozen_.clear();
    }

private:
    // The postmaster first (so it starts no more), then its children.
    std::vector<pid_t> processes() const {
        std::ifstream folder_file(state_.path() / "folder");
        std::string folder;
        std::getline(folder_file, folder);
        std::ifstream pid_file(std::filesystem::path(folder) / "data" / "postmaster.pid");
        pid_t postmaster = 0;
        pid_file >> postmaster;
        std::vector<pid_t> all{postmaster};
        std::ifstream children("/proc/" + std::to_string(postmaster) + "/task/" + std::to_string(postmaster) +
                               "/children");
        for (pid_t child; children >> child;) all.push_back(child);
        return all;
    }

    TempFolder state_;
    bool ok_ = false;
    std::vector<pid_t> frozen_;
};

// `count` score posts from `threads` clients at once; the statuses they got.
std::map<unsigned, int> post_at_once(uint16_t port, int threads, int count, uint64_t first_player) {
    std::mutex mutex;
    std::map<unsigned, int> statuses;
    std::vector<std::thread> clients;
    std::atomic<int> next{0};
    for (int t = 0; t < threads; ++t) {
        clients.emplace_back([&] {
            TestClient client(port);
            for (int i; (i = next++) < count;) {
                const Reply r = client.post(board_path("normal", utc_today()),
                                            score_body(player_id(first_player + i), "Racer", 100 + i, false));
                std::lock_guard lock(mutex);
                ++statuses[r.status];
            }
        });
    }
    for (std::thread& c : clients) c.join();
    return statuses;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(PostgresOutage, AfterARestartEveryWriteGoesThroughAndWhileItIsDownHealthSays503) {
    OwnCluster cluster;
    ASSERT_TRUE(cluster.ok());
    TempFolder folder;
    ServerProcess server({"--listen", "127.0.0.1:0", "--store", cluster.url(), "--require-replay", "no",
                          "--write-limit", "0", "--store-threads", "4", "--threads", "4"},
                         folder.path() / "access.log");
    ASSERT_NE(server.port(), 0) << server.stderr_text();
    // Every store connection in use once.
    EXPECT_EQ(post_at_once(server.port(), 8, 16, 0), (std::map<unsigned, int>{{200, 16}}));

    ASSERT_TRUE(cluster.script("restart"));
    EXPECT_EQ(post_at_once(server.port(), 8, 16, 100), (std::map<unsigned, int>{{200, 16}}));
    TestClient client(server.port());
    EXPECT_EQ(client.get("/health").status, 200u);
    EXPECT_EQ(client.get(board_path("normal", utc_today())).json()["entries"].size(), 32u);

    ASSERT_TRUE(cluster.script("down"));
    EXPECT_EQ(client.get("/health").status, 503u);
    EXPECT_EQ(client.post(board_path("normal", utc_today()), score_body(player_id(500), "Late", 10, false)).status,
              503u);
    EXPECT_EQ(client.get("/health").status, 503u);
    ASSERT_TRUE(cluster.script("up"));
    EXPECT_EQ(client.get("/health").status, 200u);
    EXPECT_EQ(client.post(board_path("normal", utc_today()), score_body(player_id(500), "Late", 10, false)).status,
              200u);

    ASSERT_EQ(server.kill(SIGTERM), 0);
    const std::string log = server.stderr_text();
    EXPECT_EQ(count_of(log, "writes to the store fail: "), 1u) << log;
    EXPECT_EQ(count_of(log, "writes to the store succeed again"), 1u) << log;
}

TEST(PostgresOutage, ADatabaseThatHangsAnswers503WithinTheTimeLimitAndServiceComesBack) {
    OwnCluster cluster;
    ASSERT_TRUE(cluster.ok());
    TempFolder folder;
    ServerProcess server({"--listen", "127.0.0.1:0", "--store", cluster.url(), "--require-replay", "no",
                          "--write-limit", "0", "--store-threads", "2", "--store-timeout-ms", "1000"},
                         folder.path() / "access.log");
    ASSERT_NE(server.port(), 0) << server.stderr_text();
    TestClient client(server.port());
    const std::string today = board_path("normal", utc_today());
    ASSERT_EQ(client.post(today, score_body(player_id(1), "Before", 10, false)).status, 200u);

    cluster.freeze();
    // The limit of 1 s, a second's grace, and connecting again (at least 2 s): well under 10 s.
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.post(today, score_body(player_id(2), "Frozen", 20, false)).status, 503u);
    EXPECT_LT(seconds_since(start), 10.0);
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.get("/health").status, 503u);
    EXPECT_LT(seconds_since(start), 10.0);
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.get(board_path("daily", utc_today())).status, 503u);
    EXPECT_LT(seconds_since(start), 10.0);

    cluster.resume();
    EXPECT_EQ(client.get("/health").status, 200u);
    EXPECT_EQ(client.post(today, score_body(player_id(2), "Thawed", 20, false)).status, 200u);
    EXPECT_EQ(client.get(today).json()["entries"].size(), 2u);
}

}  // namespace
}  // namespace glimdrop::testing
