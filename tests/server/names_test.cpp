// Names over the wire on each store: look-alikes and names that draw nothing refused, stand-ins
// that never repeat, the name a score went up under, and old stores' names under today's rules.
#include <sqlite3.h>

#include <map>
#include <set>

#include "player_key.h"
#include "player_name.h"
#include "schema.h"
#include "server_test_support.h"

namespace glimdrop::testing {
namespace {

using nlohmann::json;

class Names : public EachStore {
protected:
    void SetUp() override {
        server_ = std::make_unique<ServerUnderTest>(GetParam());
        ASSERT_TRUE(server_->ready()) << server_->process().stderr_text();
        client_ = std::make_unique<TestClient>(server_->port());
    }

    Reply claim(const std::string& id, const std::string& name) {
        return client_->post(BASE + "/profile", name_body(id, name));
    }
    Reply post(const std::string& id, const std::string& name, int64_t score) {
        return client_->post(board_path("normal", utc_today()), score_body(id, name, score, false));
    }

    std::unique_ptr<ServerUnderTest> server_;
    std::unique_ptr<TestClient> client_;
};

TEST_P(Names, WithAliceTakenNoLookAlikeOrHiddenCopyPassesAndEveryLanguagesNamesDo) {
    ASSERT_EQ(claim(player_id(0), "Alice").status, 200u);
    ASSERT_EQ(claim(player_id(1), "ape").status, 200u);
    struct Case {
        std::string name;
        unsigned status;
    } cases[] = {
        {"\xd0\x90lice", 400},  // Cyrillic А
        {"\xd0\xb0lice", 400},  // Cyrillic а
        {"\xce\x91lice", 400},  // Greek Α
        {"Ali\xcd\x8f"
         "ce",
         400},                       // U+034F
        {"Alice\xef\xb8\x8f", 400},  // U+FE0F
        {"Ali\xe3\x85\xa4"
         "ce",
         400},                       // U+3164
        {"Alice\xe2\xa0\x80", 400},  // U+2800 after the name
        {"Ali\xe2\xa0\x80"
         "ce",
         400},                                          // U+2800
        {"\xe3\x85\xa4\xe3\x85\xa4\xe3\x85\xa4", 400},  // draws nothing
        {"\xe2\xa0\x80\xe2\xa0\x80\xe2\xa0\x80", 400},  // draws nothing
        {"Ali\xcc\x81\xcc\x81\xcc\x81\xcc\x81"
         "ce",
         400},
        {"Player  1a2b", 400},
        {"ALICE", 409},
        {"AIice", 409},                     // a capital I for the l
        {"\xef\xbc\xa1lice", 409},          // full-width A
        {"\xd0\xb0\xd1\x80\xd0\xb5", 409},  // "аре" in Cyrillic looks like "ape"
        {"Zo\xc3\xab", 200},
        {"Jos\xc3\xa9", 200},
        {"\xc3\x9cnal", 200},
        {"\xc5\x81ukasz", 200},
        {"Nguy\xe1\xbb\x85n", 200},
        {"\xe4\xbd\x90\xe8\x97\xa4", 200},
        {"\xd8\xa3\xd8\xad\xd9\x85\xd8\xaf", 200},  // Ahmed in Arabic script
        {"Ace \xf0\x9f\x98\x80", 200},
        {"Scunthorpe", 200},
        {"fuck", 400},
        {"W.a.n.k.e.r", 400},
        {"You W.a.n.k.e.r", 200},  // a word of its own, and "youwanker" is none
    };
    uint64_t n = 10;
    for (const Case& c : cases) {
        const Reply r = claim(player_id(n++), c.name);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.body;
        if (r.status != 200) {
            EXPECT_TRUE(r.json()["error"].is_string()) << r.body;
        }
        // A score under the name goes up under the player's stand-in, never under the name.
        if (c.status == 400) {
            const Reply s = post(player_id(n++), c.name, 10);
            EXPECT_EQ(s.status, 400u) << c.name;
        }
    }
}

// Two player ids whose keys start with the same four digits: their short stand-ins would repeat.
std::pair<std::string, std::string> ids_sharing_a_stand_in() {
    std::map<std::string, std::string> seen;
    for (uint64_t n = 1000;; ++n) {
        const std::string id = player_id(n);
        auto [it, fresh] = seen.emplace(player_key(id).substr(0, 4), id);
        if (!fresh) return {it->second, id};
    }
}

TEST_P(Names, StandInsNeverRepeatAndTheAnswerSaysWhichNameAScoreWentUpUnder) {
    const auto [first, second] = ids_sharing_a_stand_in();
    ASSERT_EQ(claim(player_id(1), "Champion").status, 200u);
    const Reply a = post(first, "Champion", 300);
    const Reply b = post(second, "CHAMPION", 200);
    ASSERT_EQ(a.status, 200u);
    ASSERT_EQ(b.status, 200u);
    const std::string a_name = a.json()["name"], b_name = b.json()["name"];
    EXPECT_EQ(a_name, "Player " + player_key(first).substr(0, 4));
    EXPECT_EQ(b_name, "Player " + player_key(second).substr(0, 5));
    EXPECT_EQ(a.json()["accepted"], true);
    // The stand-in stays the player's, and their own name shows once they claim one.
    EXPECT_EQ(post(second, "Champion", 100).json(), json::parse(R"({"accepted":false,"name":")" + b_name + "\"}"));
    EXPECT_EQ(post(player_id(1), "Champion", 50).json()["name"], "Champion");
    EXPECT_EQ(post(player_id(2), "Newcomer", 40).json()["name"], "Newcomer");
    const json entries = client_->get(board_path("normal", utc_today())).json()["entries"];
    std::set<std::string> shown;
    for (const json& e : entries) shown.insert(e["name"].get<std::string>());
    EXPECT_EQ(shown, (std::set<std::string>{a_name, b_name, "Champion", "Newcomer"}));
    EXPECT_EQ(claim(player_id(3), b_name).status, 400u);
    EXPECT_EQ(claim(second, "Runner Up").status, 200u);
    EXPECT_EQ(post(second, "Whatever", 10).json()["name"], "Whatever");
}

// Runs SQL on the store directly, as an older server would have left it.
bool run_sql(const std::string& store, const std::vector<std::string>& statements) {
    if (store.rfind("sqlite:", 0) == 0) {
        sqlite3* db = nullptr;
        bool ok = sqlite3_open(store.substr(7).c_str(), &db) == SQLITE_OK;
        for (const std::string& s : statements) {
            ok = ok && sqlite3_exec(db, s.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        sqlite3_close(db);
        return ok;
    }
    PGconn* conn = PQconnectdb(store.c_str());
    bool ok = PQstatus(conn) == CONNECTION_OK;
    for (const std::string& s : statements) {
        PGresult* r = ok ? PQexec(conn, s.c_str()) : nullptr;
        ok = ok && (PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK);
        PQclear(r);
    }
    PQfinish(conn);
    return ok;
}

TEST_P(Names, AStoreOfTheFirstSchemaTakesTodaysRulesForItsNames) {
    TempFolder folder;
    const std::string store = fresh_store(GetParam(), folder);
    ASSERT_FALSE(store.empty());
    std::vector<std::string> statements = {"CREATE TABLE schema_version (version BIGINT NOT NULL)",
                                           "INSERT INTO schema_version (version) VALUES (1)"};
    const std::vector<SchemaStep> steps = schema_steps(GetParam() == "postgres");
    for (const std::string& s : steps[0].statements) statements.push_back(s);
    const auto [first, second] = ids_sharing_a_stand_in();
    const std::string k1 = player_key(first), k2 = player_key(second), k3 = player_key(player_id(3)),
                      k4 = player_key(player_id(4)), k5 = player_key(player_id(5));
    // Two stand-ins that repeat, a name whose old key differs from today's, a look-alike of it
    // that the old rules let in, and a mixed-script name.
    const std::string stand_in = "Player " + k1.substr(0, 4);
    const bool mrninja_first = k3 < k4;
    for (const auto& [key, name, name_key] :
         std::vector<std::tuple<std::string, std::string, std::string>>{{k1, stand_in, "NULL"},
                                                                        {k2, stand_in, "NULL"},
                                                                        {k3, "MrNinja", "'mrninja'"},
                                                                        {k4, "rnrninja", "'rnrninja'"},
                                                                        {k5, "\xd0\x90lice", "'\xd0\xb0lice'"}}) {
        statements.push_back("INSERT INTO players (player_key, name, name_key) VALUES ('" + key + "', '" + name +
                             "', " + name_key + ")");
        statements.push_back("INSERT INTO scores VALUES ('normal', " + std::to_string(utc_today()) + ", '" + key +
                             "', 10, 1, 10, " + (GetParam() == "postgres" ? "true" : "1") + ")");
    }
    ASSERT_TRUE(run_sql(store, statements));

    ServerProcess server({"--listen", "127.0.0.1:0", "--store", store, "--write-limit", "0", "--store-threads", "2"},
                         folder.path() / "access.log");
    ASSERT_NE(server.port(), 0) << server.stderr_text();
    EXPECT_NE(server.stderr_text().find("schema version " + std::to_string(latest_schema_version())), std::string::npos)
        << server.stderr_text();
    TestClient client(server.port());
    std::set<std::string> shown;
    const Reply read = client.get(board_path("normal", utc_today()));
    ASSERT_EQ(read.status, 200u) << read.body;
    const json body = read.json();
    for (const json& e : body["entries"]) shown.insert(e["name"].get<std::string>());
    const std::string ninja_loser = mrninja_first ? k4 : k3;
    EXPECT_EQ(shown, (std::set<std::string>{"Player " + k1.substr(0, 13), "Player " + k2.substr(0, 13),
                                            mrninja_first ? "MrNinja" : "rnrninja",
                                            "Player " + ninja_loser.substr(0, 13), "Player " + k5.substr(0, 13)}));
    EXPECT_EQ(client.post(BASE + "/profile", name_body(player_id(9), "MRNINJA")).status, 409u);
    EXPECT_EQ(client.post(BASE + "/profile", name_body(player_id(9), "Alice")).status, 200u);
}

// A store of the third schema, whose keys were folded before the skeleton was drawn: "AIice"
// and "Alice" passed as two names, and so did Greek capitals against Latin ones. After the
// upgrade one of each pair gives way, a held name stays held, and the rules hold over the wire.
TEST_P(Names, AStoreOfTheThirdSchemaKeysLookAlikesAcrossCase) {
    TempFolder folder;
    const std::string store = fresh_store(GetParam(), folder);
    ASSERT_FALSE(store.empty());
    std::vector<std::string> statements = {"CREATE TABLE schema_version (version BIGINT NOT NULL)",
                                           "INSERT INTO schema_version (version) VALUES (3)"};
    for (const SchemaStep& step : schema_steps(GetParam() == "postgres")) {
        if (step.version <= 3) statements.insert(statements.end(), step.statements.begin(), step.statements.end());
    }
    // Alice's and Kate's keys come first, so theirs are the rows that keep their names.
    const auto ordered = [](uint64_t first) {
        for (uint64_t n = first;; ++n) {
            if (player_key(player_id(first)) < player_key(player_id(n + 1))) return std::pair{first, n + 1};
        }
    };
    const auto [alice_n, aiice_n] = ordered(1);
    const auto [kate_n, greek_n] = ordered(aiice_n + 1);
    const std::string k1 = player_key(player_id(alice_n)), k2 = player_key(player_id(aiice_n)),
                      k3 = player_key(player_id(kate_n)), k4 = player_key(player_id(greek_n));
    // The old keys: the skeleton of the folded name. "KATE" in Greek capitals folds to Greek
    // small letters, whose skeleton is not "kate".
    const PlayerName greek = PlayerName::check("\xce\x9a\xce\x91\xce\xa4\xce\x95");
    ASSERT_TRUE(greek.valid) << greek.error;
    for (const auto& [key, name, name_key] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {k1, "Alice", "alice"}, {k2, "AIice", "aiice"}, {k3, "Kate", "kate"}, {k4, greek.display, greek.key}}) {
        statements.push_back("INSERT INTO players (player_key, name, name_key) VALUES ('" + key + "', '" + name +
                             "', '" + name_key + "')");
        statements.push_back("INSERT INTO scores VALUES ('normal', " + std::to_string(utc_today()) + ", '" + key +
                             "', 10, 1, 10, " + (GetParam() == "postgres" ? "true" : "1") + ")");
    }
    statements.push_back("INSERT INTO players (player_key, name, name_key) VALUES ('held:bob', 'Bob', 'bob')");
    ASSERT_TRUE(run_sql(store, statements));

    ServerProcess server({"--listen", "127.0.0.1:0", "--store", store, "--write-limit", "0", "--store-threads", "2"},
                         folder.path() / "access.log");
    ASSERT_NE(server.port(), 0) << server.stderr_text();
    TestClient client(server.port());
    const Reply read = client.get(board_path("normal", utc_today()));
    ASSERT_EQ(read.status, 200u) << read.body;
    const json body = read.json();
    std::set<std::string> shown;
    for (const json& e : body["entries"]) shown.insert(e["name"].get<std::string>());
    EXPECT_EQ(shown, (std::set<std::string>{"Alice", "Kate", "Player " + k2.substr(0, 13), "Player " + k4.substr(0, 13)}));
    // The names and the hold under today's keys: no look-alike in either case passes, and the
    // holders may still change the case of their own names.
    for (const char* taken : {"Alice", "AIice", "ALICE", "alice", "Kate", "KATE", "\xce\x9a\xce\x91\xce\xa4\xce\x95",
                              "Bob", "BOB", "B0b"}) {
        EXPECT_EQ(client.post(BASE + "/profile", name_body(player_id(100), taken)).status, 409u) << taken;
    }
    EXPECT_EQ(client.post(BASE + "/profile", name_body(player_id(alice_n), "ALICE")).status, 200u);
    EXPECT_EQ(client.post(BASE + "/profile", name_body(player_id(kate_n), "kate")).status, 200u);
    EXPECT_EQ(client.post(BASE + "/profile", name_body(player_id(100), "Ali")).status, 200u);
    EXPECT_EQ(client.post(BASE + "/profile", name_body(player_id(101), "All")).status, 200u);
}

INSTANTIATE_TEST_SUITE_P(Stores, Names, ::testing::Values("sqlite", "postgres"), store_name);

}  // namespace
}  // namespace glimdrop::testing
