// Many clients at once: each player keeps exactly their best, also with two servers on one
// PostgreSQL database, and of many players grabbing one name exactly one gets it.
#include <map>
#include <mutex>
#include <thread>

#include "server_test_support.h"

namespace glimdrop::testing {
namespace {

using nlohmann::json;

constexpr int CLIENTS = 12;
constexpr int PLAYERS = 16;
constexpr int POSTS_EACH = 40;

// Every client posts scores for every player in its own scrambled order; the best of each player
// is known beforehand. The accepted answers of each player must rise strictly, and the board
// must end with each player's best.
void post_interleaved(const std::vector<uint16_t>& ports, const std::string& kind) {
    const int64_t today = utc_today();
    std::map<int, int64_t> best;
    std::mutex mutex;
    std::map<int, std::vector<int64_t>> accepted;
    std::atomic<int> failures{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c) {
        clients.emplace_back([&, c] {
            TestClient client(ports[c % ports.size()]);
            std::mt19937 order(static_cast<unsigned>(c + 1));
            for (int i = 0; i < POSTS_EACH; ++i) {
                const int player = static_cast<int>(order() % PLAYERS);
                const int64_t score = 100 + static_cast<int64_t>(order() % 100000);
                const Reply r = client.post(board_path(kind, today),
                                            score_body(player_id(player), "Racer " + std::to_string(player), score,
                                                       kind == "daily", 400, 1000));
                std::lock_guard lock(mutex);
                if (r.status != 200) {
                    ++failures;
                    continue;
                }
                best[player] = std::max(best[player], score);
                if (r.json()["accepted"] == true) accepted[player].push_back(score);
            }
        });
    }
    for (std::thread& t : clients) t.join();
    ASSERT_EQ(failures, 0);

    TestClient reader(ports.front());
    const json entries = reader.get(board_path(kind, today)).json()["entries"];
    ASSERT_EQ(entries.size(), best.size());
    for (const json& e : entries) {
        const int player = std::stoi(e["name"].get<std::string>().substr(6));
        EXPECT_EQ(e["score"], best.at(player)) << "player " << player;
    }
    // An accepted score was the best so far when it was stored, so the best is among the accepted
    // ones and no two accepted scores of a player are equal.
    for (auto& [player, scores] : accepted) {
        EXPECT_NE(std::find(scores.begin(), scores.end(), best[player]), scores.end());
        std::sort(scores.begin(), scores.end());
        EXPECT_EQ(std::adjacent_find(scores.begin(), scores.end()), scores.end());
    }
}

void grab_one_name(const std::vector<uint16_t>& ports) {
    std::atomic<int> won{0}, refused{0}, other{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c) {
        clients.emplace_back([&, c] {
            TestClient client(ports[c % ports.size()]);
            // Different spellings of one name, by different players at once.
            const char* spellings[] = {"Crowned", "CROWNED", "crowned", "\xef\xbc\xa3rowned"};
            const Reply r = client.post(BASE + "/profile", name_body(player_id(500 + c), spellings[c % 4]));
            (r.status == 200 ? won : r.status == 409 ? refused : other)++;
        });
    }
    for (std::thread& t : clients) t.join();
    EXPECT_EQ(won, 1);
    EXPECT_EQ(refused, CLIENTS - 1);
    EXPECT_EQ(other, 0);
}

class Concurrency : public EachStore {};

TEST_P(Concurrency, InterleavedPostsKeepExactlyEachPlayersBest) {
    ServerUnderTest server(GetParam(), {"--threads", "4", "--store-threads", "8"});
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    post_interleaved({server.port()}, "daily");
    grab_one_name({server.port()});
}

INSTANTIATE_TEST_SUITE_P(Stores, Concurrency, ::testing::Values("sqlite", "postgres"), store_name);

TEST(ConcurrencyAcrossServers, TwoServersOnOnePostgresKeepExactlyEachPlayersBest) {
    ServerUnderTest first("postgres", {"--threads", "3", "--store-threads", "6"});
    ASSERT_TRUE(first.ready()) << first.process().stderr_text();
    // The second process on the same database finds the schema in place.
    ServerProcess second({"--listen", "127.0.0.1:0", "--store", first.store(), "--write-limit", "0", "--threads", "3",
                          "--store-threads", "6", "--require-replay", "no"},
                         first.folder().path() / "second.log");
    ASSERT_NE(second.port(), 0) << second.stderr_text();
    post_interleaved({first.port(), second.port()}, "normal");
    grab_one_name({first.port(), second.port()});
}

// Runs one statement on the test's own connection; false when it failed.
bool run_sql(PGconn* db, const std::string& sql) {
    PGresult* r = PQexec(db, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
    return ok;
}

int64_t count_sql(PGconn* db, const std::string& sql) {
    PGresult* r = PQexec(db, sql.c_str());
    const int64_t n = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 ? std::stoll(PQgetvalue(r, 0, 0)) : -1;
    PQclear(r);
    return n;
}

// Every store thread of the server waits on a write that another holder of the scores table keeps
// from going through: board reads and run-log reads are still answered at once, from connections
// of their own, and once the table is free the waiting scores are all taken.
TEST(ConcurrencyReads, BoardReadsAnswerWhileEveryStoreThreadWaitsOnAWrite) {
    constexpr int STORE_THREADS = 2;
    ServerUnderTest server("postgres", {"--store-threads", std::to_string(STORE_THREADS), "--board-cache-ms", "0",
                                        "--store-timeout-ms", "60000"});
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    const int64_t today = utc_today();
    TestClient reader(server.port());
    ASSERT_EQ(reader.post(board_path("normal", today), score_body(player_id(1), "Early Bird", 900, false)).status, 200u);

    PGconn* db = PQconnectdb(server.store().c_str());
    ASSERT_EQ(PQstatus(db), CONNECTION_OK) << PQerrorMessage(db);
    // Reads go on beside this lock; every write of a score waits for it.
    ASSERT_TRUE(run_sql(db, "BEGIN"));
    ASSERT_TRUE(run_sql(db, "LOCK TABLE scores IN EXCLUSIVE MODE"));
    std::vector<Reply> posted(STORE_THREADS);
    std::vector<std::thread> writers;
    for (int i = 0; i < STORE_THREADS; ++i) {
        writers.emplace_back([&, i] {
            TestClient client(server.port());
            posted[i] = client.post(board_path("normal", today),
                                    score_body(player_id(10 + i), "Writer " + std::to_string(i), 500 + i, false));
        });
    }
    // Until every store thread's connection waits on the lock (a bound, not a measure: the
    // writers get there in milliseconds).
    const std::string waiting =
        "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'";
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (count_sql(db, waiting) < STORE_THREADS && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::yield();
    }
    EXPECT_EQ(count_sql(db, waiting), STORE_THREADS);

    const Reply board = reader.get(board_path("normal", today));
    const Reply replay = reader.get(BASE + "/replay/normal/" + std::to_string(today) + "/1");
    ASSERT_TRUE(run_sql(db, "COMMIT"));
    for (std::thread& t : writers) t.join();
    PQfinish(db);

    ASSERT_EQ(board.status, 200u) << board.body;
    ASSERT_EQ(board.json()["entries"].size(), 1u);
    EXPECT_EQ(board.json()["entries"][0]["name"], "Early Bird");
    EXPECT_EQ(replay.status, 404u) << replay.body;  // a plain score: no run to watch, but an answer
    for (const Reply& r : posted) EXPECT_EQ(r.status, 200u) << r.body;
    EXPECT_EQ(reader.get(board_path("normal", today)).json()["entries"].size(), 1u + STORE_THREADS);
}

}  // namespace
}  // namespace glimdrop::testing
