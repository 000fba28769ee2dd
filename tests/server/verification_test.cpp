// Verified boards: a score is taken only with a run log that replays to it, on each store; a
// forged or altered log is refused with a reason and writes nothing; the best run's log is
// kept beside its score, replaced by a better one, and served to watchers by its place.
#include <sqlite3.h>

#include <map>

#include "network/base64.h"
#include "replay/run_log_reader.h"
#include "replay/run_log_writer.h"
#include "replay/run_replayer.h"
#include "run_maker.h"
#include "schema.h"
#include "server_test_support.h"

namespace glimdrop::testing {
namespace {

using nlohmann::json;

// One daily and one normal run of today, played once for every test of this program.
struct Runs {
    RunLog daily;
    // A genuine log of the day before, so that a test can offer it under today's board and have
    // only the day be wrong.
    RunLog yesterday_daily;
    RunLog normal;
};

// The first call plays the runs and later calls share them, so a test that alters a log works on a
// copy. The logs belong to the day of that first call while the tests work out today again, so
// both must fall on the same UTC day.
const Runs& runs() {
    static const Runs made = [] {
        RunMaker maker;
        Runs r;
        r.daily = maker.daily(utc_today(), 7);
        r.yesterday_daily = maker.daily(utc_today() - 1, 7);
        r.normal = maker.normal(utc_today(), 11);
        return r;
    }();
    return made;
}

// The claimed score, words and duration come from the log's own result, so body and log agree
// unless a caller spoils one of them. `bytes` replaces only the encoded log; the claims still come
// from `log`. The name takes the id's first four characters: player_id(1) is 3c6ef372fe94f82a,
// which gives "Runner 3c6e".
std::string body_of(const RunLog& log, const std::string& id, bool daily, std::optional<std::string> bytes = {}) {
    ScorePayload payload{id,
                         "Runner " + id.substr(0, 4),
                         log.result.score,
                         log.result.words,
                         log.result.duration_seconds,
                         std::nullopt,
                         std::nullopt};
    if (daily) payload.featured_found = log.result.featured_found;
    payload.replay = Base64::encode(bytes ? *bytes : RunLogWriter::encode(log));
    return LeaderboardProtocol::score_body(payload);
}

// The log with the first SUBMIT whose loss changes the run turned into a CLEAR.
RunLog one_input_changed(const RunLog& log) {
    // Losing a SUBMIT need not change a run, so each candidate is replayed here before it is
    // offered to the server as a forgery.
    RunReplayer replayer(packaged_word_list());
    for (size_t i = 0; i < log.inputs.size(); ++i) {
        if (log.inputs[i].kind != LoggedInput::Kind::SUBMIT) continue;
        // A fresh copy for each try keeps the change to a single input.
        RunLog changed = log;
        changed.inputs[i].kind = LoggedInput::Kind::CLEAR;
        // The copy still claims the original result, which is what the replay is compared with.
        // Any other outcome moves on to the next SUBMIT.
        if (replayer.replay(changed).status == RunReplayer::Outcome::Status::DIFFERS) return changed;
    }
    // Records the failure without leaving the function, which still has to return a log.
    ADD_FAILURE() << "no SUBMIT of the run changes its result";
    return log;
}

// Gives each test its own server on a fresh store, with run logs required. A test that needs other
// options replaces server_ and then client_ too, since the old client still points at the old
// server's port.
class Verification : public EachStore {
protected:
    void SetUp() override {
        // A run without a word would leave little to verify, so this stops the test before a
        // server is started.
        ASSERT_GT(runs().daily.result.words, 0) << "the daily run made no word";
        server_ = std::make_unique<ServerUnderTest>(GetParam(), std::vector<std::string>{"--require-replay", "yes"});
        // Also fails when no store could be made, for example when no PostgreSQL cluster is
        // configured, because ready() wants a store name as well as a port.
        ASSERT_TRUE(server_->ready()) << server_->process().stderr_text();
        client_ = std::make_unique<TestClient>(server_->port());
    }

    json entries(const std::string& kind, int64_t day = utc_today()) {
        const Reply r = client_->get(board_path(kind, day));
        // A fatal assertion needs a void function, so a wrong status is recorded here and the
        // caller goes on.
        EXPECT_EQ(r.status, 200u) << r.body;
        return r.json()["entries"];
    }

    // Ranks count from 1: the best run of the day is at 1, and 0 is no place.
    Reply watch(const std::string& kind, int64_t rank, int64_t day = utc_today()) {
        return client_->get(BASE + "/replay/" + kind + "/" + std::to_string(day) + "/" + std::to_string(rank));
    }

    std::unique_ptr<ServerUnderTest> server_;
    std::unique_ptr<TestClient> client_;
};

// Posts one run to each board, then follows the daily one back out through the board and the watch
// address. The log that returns must equal the posted one in full, not just in its score.
TEST_P(Verification, AReplayedRunReachesTheBoardVerifiedAndItsLogCanBeWatched) {
    const RunLog& log = runs().daily;
    const Reply posted = client_->post(board_path("daily", utc_today()), body_of(log, player_id(1), true));
    ASSERT_EQ(posted.status, 200u) << posted.body;
    EXPECT_EQ(posted.json()["accepted"], true);
    const Reply normal = client_->post(board_path("normal", utc_today()), body_of(runs().normal, player_id(2), false));
    ASSERT_EQ(normal.status, 200u) << normal.body;

    const json board = entries("daily");
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0]["score"], log.result.score);
    EXPECT_EQ(board[0]["verified"], true);
    EXPECT_EQ(board[0]["replay"], true);
    EXPECT_EQ(entries("normal")[0]["verified"], true);

    const Reply watched = watch("daily", 1);
    ASSERT_EQ(watched.status, 200u) << watched.body;
    const json answer = watched.json();
    EXPECT_EQ(answer["score"], log.result.score);
    EXPECT_EQ(answer["name"], "Runner " + player_id(1).substr(0, 4));
    const std::optional<std::string> bytes = Base64::decode(answer["replay"].get<std::string>());
    // Checked first, because the next line dereferences the decoded bytes.
    ASSERT_TRUE(bytes);
    const RunLogReader::Reading reading = RunLogReader::read(*bytes);
    ASSERT_TRUE(reading.log) << reading.error;
    EXPECT_EQ(*reading.log, log);
    // The log holds nothing of the player.
    EXPECT_EQ(bytes->find(player_id(1)), std::string::npos);

    // The daily board holds one entry, so rank 2 is well formed but vacant. The others are ranks
    // 0, 101 and x, a day without scores and a board that does not exist; all of them must answer
    // 404 alike.
    for (const std::string& place :
         {"/replay/daily/" + std::to_string(utc_today()) + "/2", "/replay/daily/" + std::to_string(utc_today()) + "/0",
          "/replay/daily/" + std::to_string(utc_today()) + "/101",
          "/replay/daily/" + std::to_string(utc_today()) + "/x",
          "/replay/daily/" + std::to_string(utc_today() - 3) + "/1",
          "/replay/weekly/" + std::to_string(utc_today()) + "/1"}) {
        EXPECT_EQ(client_->get(BASE + place).status, 404u) << place;
    }
}

// The cases share one server and one player, and the boards are read only after the last of them,
// so a single forgery that got stored would show up there.
TEST_P(Verification, EveryForgedOrAlteredRunIsRefusedWithItsReasonAndWritesNothing) {
    const RunLog& log = runs().daily;
    const std::string today = board_path("daily", utc_today());
    // Here the log itself claims one point more and body_of copies that claim, so body and log
    // agree and only replaying the inputs exposes it. claimed_more below is the opposite: an
    // honest log under a body that asks for one point more.
    RunLog raised = log;
    raised.result.score += 1;
    RunLog other_list = log;
    // Flipping one bit is sure to give a different hash, whatever its value.
    other_list.header.word_list_hash ^= 1;
    std::string newer = RunLogWriter::encode(log);
    // Overwrites one byte of the encoded log and leaves the rest as it was; the server is expected
    // to answer that the format is newer.
    newer[4] = 2;
    const std::string whole = RunLogWriter::encode(log);

    ScorePayload plain{player_id(9), "Forger", 5000, 40, 170, true, std::nullopt};
    std::string claimed_more = body_of(log, player_id(9), true);
    {
        // Edits the finished JSON, so the log inside keeps its true result.
        json body = json::parse(claimed_more);
        body["score"] = log.result.score + 1;
        claimed_more = body.dump();
    }
    struct Case {
        const char* what;
        std::string path;
        std::string body;
        // Matching a part of the sentence shows that the intended check refused the run, as the
        // status is 422 in every case.
        std::string error;  // a part of the sentence
    };
    const std::vector<Case> cases = {
        {"a score without its log", today, LeaderboardProtocol::score_body(plain), "needs its run log"},
        // The run goes another way: it ends before its log does, or at another result.
        {"one input changed", today, body_of(one_input_changed(log), player_id(9), true), "run does not"},
        {"another day's log", today, body_of(runs().yesterday_daily, player_id(9), true), "another day"},
        {"the daily's log on the normal board", board_path("normal", utc_today()), body_of(log, player_id(9), false),
         "other board"},
        {"the normal run's log on the daily board", today, body_of(runs().normal, player_id(9), true), "other board"},
        {"its claimed result raised by one", today, body_of(raised, player_id(9), true), "does not replay"},
        {"a score above what the log makes", today, claimed_more, "not what its run made"},
        {"a truncated log", today, body_of(log, player_id(9), true, whole.substr(0, whole.size() - 7)), "cut short"},
        {"a log of another word list", today, body_of(other_list, player_id(9), true), "another word list"},
        {"a log of a newer format", today, body_of(log, player_id(9), true, newer), "newer format"},
        {"a replay that is not base64", today,
         [&] {
             json body = json::parse(body_of(log, player_id(9), true));
             // The space and the exclamation mark lie outside the base64 alphabet.
             body["replay"] = "not base64!";
             return body.dump();
         }(),
         "not base64"},
    };
    for (const Case& c : cases) {
        const Reply r = client_->post(c.path, c.body);
        EXPECT_EQ(r.status, 422u) << c.what << ": " << r.body;
        const json answer = r.json();
        // Has to be fatal: get<std::string>() below throws if the error is not a string.
        ASSERT_TRUE(answer.is_object() && answer["error"].is_string()) << c.what << ": " << r.body;
        EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos) << c.what << ": " << r.body;
    }
    EXPECT_TRUE(entries("daily").empty());
    EXPECT_TRUE(entries("normal").empty());
    EXPECT_EQ(watch("daily", 1).status, 404u);
    EXPECT_EQ(watch("normal", 1).status, 404u);
}

TEST_P(Verification, ABetterRunReplacesTheKeptLogAndAnUnverifiedOneDropsIt) {
    // The fixture's server insists on logs, so one that also takes plain scores replaces it, with
    // a new store of its own.
    server_ = std::make_unique<ServerUnderTest>(GetParam(), std::vector<std::string>{"--require-replay", "no"});
    ASSERT_TRUE(server_->ready()) << server_->process().stderr_text();
    client_ = std::make_unique<TestClient>(server_->port());
    const std::string id = player_id(3);
    const RunLog& log = runs().daily;
    ASSERT_EQ(client_->post(board_path("daily", utc_today()), body_of(log, id, true)).status, 200u);
    // The same run again, and a plain lower score: nothing changes.
    EXPECT_EQ(client_->post(board_path("daily", utc_today()), body_of(log, id, true)).json()["accepted"], false);
    EXPECT_EQ(
        client_->post(board_path("daily", utc_today()), score_body(id, "Pat", 1, true, 1, 170)).json()["accepted"],
        false);
    // The lower plain score must not have cost the player the kept log.
    ASSERT_EQ(watch("daily", 1).status, 200u);
    EXPECT_EQ(entries("daily")[0]["verified"], true);

    // A better score without a log: shown unverified, and the old run's log is gone with it.
    const Reply better = client_->post(board_path("daily", utc_today()),
                                       score_body(id, "Pat", log.result.score + 10, true, log.result.words + 1, 170));
    ASSERT_EQ(better.status, 200u) << better.body;
    const json board = entries("daily");
    // Still one entry: the same player's better score took the place of the old one instead of
    // joining it.
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0]["verified"], false);
    EXPECT_EQ(board[0]["replay"], false);
    EXPECT_EQ(watch("daily", 1).status, 404u);
}

TEST_P(Verification, ALogThatTakesLongerThanTheBudgetIsRefused) {
    server_ = std::make_unique<ServerUnderTest>(
        GetParam(), std::vector<std::string>{"--require-replay", "yes", "--replay-budget-ms", "1"});
    ASSERT_TRUE(server_->ready()) << server_->process().stderr_text();
    client_ = std::make_unique<TestClient>(server_->port());
    // A run of a whole night's frames, idle and paused: far more than a millisecond to replay.
    RunLog long_run = runs().normal;
    // The inserted frames go in front of the run, so each input moves by the same 3,000,000 to
    // stay with its own frame: one at frame 10 goes to 3,000,010.
    long_run.deltas.insert(long_run.deltas.begin(), 3'000'000, 1);
    for (LoggedInput& input : long_run.inputs) input.frame += 3'000'000;
    const Reply r = client_->post(board_path("normal", utc_today()), body_of(long_run, player_id(4), false));
    EXPECT_EQ(r.status, 422u) << r.body;
    // The status alone would not tell a spent budget from a run that replays to something else, so
    // the reason is checked too.
    EXPECT_NE(r.body.find("longer to replay"), std::string::npos) << r.body;
    EXPECT_TRUE(entries("normal").empty());
}

// Runs the statements on a store of the kind: a SQLite file or a PostgreSQL database.
bool run_sql(const std::string& kind, const std::string& store, const std::vector<std::string>& statements) {
    // The first failure stops the rest, but there is no surrounding transaction, so statements
    // that already ran keep their effect.
    bool ok = true;
    if (kind == "sqlite") {
        sqlite3* db = nullptr;
        // Drops the seven characters of "sqlite:", so "sqlite:/tmp/a" opens /tmp/a.
        ok = sqlite3_open(store.substr(7).c_str(), &db) == SQLITE_OK;
        for (const std::string& sql : statements)
            ok = ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        // Called even after a failed open, since SQLite normally hands back a handle that must
        // still be closed.
        sqlite3_close(db);
        return ok;
    }
    PGconn* conn = PQconnectdb(store.c_str());
    ok = PQstatus(conn) == CONNECTION_OK;
    for (const std::string& sql : statements) {
        if (!ok) break;
        PGresult* r = PQexec(conn, sql.c_str());
        // A statement that returns rows reports another status and would count as a failure, so
        // this serves only commands such as CREATE and INSERT.
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
    }
    PQfinish(conn);
    return ok;
}

// Builds a version 1 store by hand, starts a server on it and reads the old score back through the
// upgraded schema.
TEST_P(Verification, AStoreOfTheFirstSchemaIsUpgradedWithItsScoresUnverified) {
    TempFolder folder;
    const std::string store = fresh_store(GetParam(), folder);
    ASSERT_FALSE(store.empty());
    std::vector<std::string> first = schema_steps(GetParam() == "postgres").front().statements;
    // Goes in front of the first step's own statements, so that the row with version 1 can be
    // added once they have run.
    first.insert(first.begin(), "CREATE TABLE schema_version (version BIGINT NOT NULL)");
    first.push_back("INSERT INTO schema_version (version) VALUES (1)");
    first.push_back("INSERT INTO players (player_key, name, name_key) VALUES ('k1', 'Old Timer', 'old timer')");
    // Names no columns, so the values must follow the column order of the first schema. The last
    // one is spelled true for PostgreSQL and 1 for SQLite.
    first.push_back("INSERT INTO scores VALUES ('daily', " + std::to_string(utc_today()) + ", 'k1', 900, 20, 180, " +
                    (GetParam() == "postgres" ? "true" : "1") + ")");
    ASSERT_TRUE(run_sql(GetParam(), store, first));

    // Started directly, because ServerUnderTest would make an empty store of its own instead of
    // taking the prepared one.
    ServerProcess upgraded({"--listen", "127.0.0.1:0", "--store", store, "--store-threads", "2"},
                           folder.path() / "access.log");
    ASSERT_NE(upgraded.port(), 0) << upgraded.stderr_text();
    // Asks for the latest version by function, so the test holds when further schema steps are
    // added.
    EXPECT_NE(upgraded.stderr_text().find("schema version " + std::to_string(latest_schema_version())), std::string::npos)
        << upgraded.stderr_text();
    TestClient client(upgraded.port());
    const json board = client.get(board_path("daily", utc_today())).json()["entries"];
    // Compares the whole array, so an extra entry or an extra field fails as well as a wrong
    // value.
    EXPECT_EQ(board, json::parse(R"([{"name":"Old Timer","score":900,"verified":false,"replay":false}])"));
    EXPECT_EQ(client.get(BASE + "/replay/daily/" + std::to_string(utc_today()) + "/1").status, 404u);
    // And a verified run of the same player replaces the old score with its log.
    const Reply r = client.post(board_path("daily", utc_today()), body_of(runs().daily, player_id(5), true));
    EXPECT_EQ(r.status, 200u) << r.body;
}

// Runs every test above once for each store, with store_name putting the kind at the end of the
// test's name, as in "/sqlite".
INSTANTIATE_TEST_SUITE_P(EachStore, Verification, ::testing::Values("sqlite", "postgres"), store_name);

}  // namespace
}  // namespace glimdrop::testing
