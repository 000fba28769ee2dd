// --keep-days: the server prunes exactly the boards older than that, in batches, while serving.
#include <sqlite3.h>

#include <chrono>

#include "retention.h"
#include "server_test_support.h"

namespace glimdrop::testing {
namespace {

using nlohmann::json;

// Runs SQL on the store beside the server; the same text on both stores.
bool store_exec(const std::string& store, const std::string& sql) {
    // The text after the seven characters of "sqlite:" is the file path; any other store string
    // goes to libpq unchanged as a connection string.
    if (store.rfind("sqlite:", 0) == 0) {
        sqlite3* db = nullptr;
        bool ok = sqlite3_open(store.substr(7).c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        // sqlite3_open can leave a handle behind even when it fails, so the close runs on both
        // outcomes.
        sqlite3_close(db);
        return ok;
    }
    PGconn* conn = PQconnectdb(store.c_str());
    PGresult* r = PQexec(conn, sql.c_str());
    // Only a statement that returns no rows counts as done here; a SELECT would give
    // PGRES_TUPLES_OK and so false.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    PQfinish(conn);
    return ok;
}

// `count` scores of distinct made-up players on one day of a board.
std::string old_scores(const std::string& board, int64_t day, int count, const std::string& tag) {
    // The recursive query counts i from 1 to `count`, and i serves as both key suffix and score:
    // tag "a" gives key-a-1 with score 1. The first row comes before the limit is tested, so
    // `count` must be at least 1.
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count) +
           ") INSERT INTO scores (board, day, player_key, score, words, duration, featured_found)"
           " SELECT '" + board + "', " + std::to_string(day) + ", 'key-" + tag + "-' || i, i, 1, 60, false FROM n";
}

// Inside this namespace the fixture hides the server's own class of the same name, so the last
// test writes glimdrop::Retention in full.
class Retention : public EachStore {};

TEST_P(Retention, PrunesExactlyTheDaysBeforeTheKeptOnesInBatchesWhileServing) {
    ServerUnderTest server(GetParam(), {"--keep-days", "0"});
    if (server.store().empty()) GTEST_SKIP() << "no PostgreSQL test cluster";
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    // The server must have ended before the rows go in by plain SQL; 0 means it exited by itself,
    // where death by the signal would give 143.
    ASSERT_EQ(server.process().kill(SIGTERM), 0);
    const int64_t today = utc_today();
    const int keep = 30;
    // Players of made-up keys, then more old scores than one batch takes, on both boards.
    std::string players = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1300)"
                          " INSERT INTO players (player_key, name, name_key) SELECT 'key-' || t || '-' || i,"
                          " 'Old ' || t || i, NULL FROM n, (SELECT 'a' AS t UNION ALL SELECT 'b' UNION ALL"
                          " SELECT 'c' UNION ALL SELECT 'd') AS tags";
    // Four tags of 1300 keys make 5200 players, enough for every score row below to name an
    // existing one.
    ASSERT_TRUE(store_exec(server.store(), players));
    ASSERT_TRUE(store_exec(server.store(), old_scores("normal", today - keep - 300, 1300, "a")));
    ASSERT_TRUE(store_exec(server.store(), old_scores("daily", today - keep - 1, 700, "b")));
    // The cutoff is day `today - keep`, itself kept: these 3 rows stay, while the 700 of the day
    // before go.
    ASSERT_TRUE(store_exec(server.store(), old_scores("daily", today - keep, 3, "c")));
    ASSERT_TRUE(store_exec(server.store(), old_scores("normal", today - 1, 4, "d")));

    server.start({"--keep-days", std::to_string(keep)});
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    // The pass runs while the server is up, so wait for the end of its message before looking at
    // the boards.
    ASSERT_TRUE(server.process().read_stderr_until(" days)\n")) << server.process().stderr_text();
    // 1300 normal and 700 daily scores make 2000, reported as one total over both boards.
    EXPECT_NE(server.process().stderr_text().find("pruned 2000 scores of the days before day " +
                                                  std::to_string(today - keep) + " (keeping 30 days)"),
              std::string::npos)
        << server.process().stderr_text();

    TestClient client(server.port());
    EXPECT_EQ(client.get(board_path("normal", today - keep - 300)).json()["entries"].size(), 0u);
    EXPECT_EQ(client.get(board_path("daily", today - keep - 1)).json()["entries"].size(), 0u);
    EXPECT_EQ(client.get(board_path("daily", today - keep)).json()["entries"].size(), 3u);
    EXPECT_EQ(client.get(board_path("normal", today - 1)).json()["entries"].size(), 4u);
    // The players stay: only their old scores went.
    EXPECT_EQ(client.post(BASE + "/profile", name_body(player_id(1), "Still Here")).status, 200u);
}

INSTANTIATE_TEST_SUITE_P(Stores, Retention, ::testing::Values("sqlite", "postgres"), store_name);

TEST(RetentionParts, ThePassIsDueAtTheQuietHourOfTheNextDayOrOfToday) {
    using namespace std::chrono;
    const sys_days day{2026y / December / 30};
    EXPECT_EQ(glimdrop::Retention::next_pass(day + hours(1)), day + hours(4));
    // At exactly 04:00 the next pass is tomorrow's: the result lies after the time given, never on
    // it.
    EXPECT_EQ(glimdrop::Retention::next_pass(day + hours(4)), day + days(1) + hours(4));
    EXPECT_EQ(glimdrop::Retention::next_pass(day + hours(23) + minutes(59)), day + days(1) + hours(4));
}

}  // namespace
}  // namespace glimdrop::testing
