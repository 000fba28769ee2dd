// The operator's commands (glimdrop-leaderboard admin ...) on both stores, each against a server
// that serves the same store at the same time, and a player's own request to be forgotten.
#include <sqlite3.h>

#include <cstdlib>

#include "admin_command.h"
#include "player_key.h"
#include "player_name.h"
#include "server_test_support.h"

namespace glimdrop::testing {
namespace {

using nlohmann::json;

// Runs the admin commands as separate processes against the store of a live server, then checks
// the effect from three sides: the command's exit code and text, the boards the server answers
// with, and rows read straight from the database. Most tests run once per store through the
// fixture, which starts a server, a client and one fixed day. Steps within a test build on each
// other, since a later command acts on what earlier posts and commands left in the store. The last
// test calls the day and CSV helpers directly, with no server.
struct AdminRun {
    int code = -1;
    std::string out, err;
};

// Wraps the text in single quotes, where the shell expands nothing. A quote inside closes the
// string, adds an escaped quote and opens it again, so it's becomes 'it'\''s'. Names with quotes
// and spaces thus reach the command as one argument.
std::string shell_quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A file that cannot be opened gives an empty string, not an error.
std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `glimdrop-leaderboard admin --store STORE ARGS...` as its own process.
AdminRun admin(const ServerUnderTest& server, const std::vector<std::string>& args) {
    // Both file names are the same for every run on one server, so each run overwrites the last
    // one's output. Two runs at once would mix; the texts are read into strings before the next
    // run can start.
    const auto out = server.folder().path() / "admin.out";
    const auto err = server.folder().path() / "admin.err";
    std::string command = shell_quoted(GLIMDROP_LEADERBOARD) + " admin --store " + shell_quoted(server.store());
    for (const std::string& a : args) command += " " + shell_quoted(a);
    command += " >" + shell_quoted(out.string()) + " 2>" + shell_quoted(err.string());
    const int status = std::system(command.c_str());
    // Anything but a normal exit becomes -1, which matches none of the codes the tests expect.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, file_text(out), file_text(err)};
}

// One whole number from the store itself, beside the server: the SQL is the same on both.
int64_t store_number(const std::string& store, const std::string& sql) {
    // Stays -1 when the connection or the query fails, so a failed count is not taken for a count
    // of 0.
    int64_t value = -1;
    // The prefix "sqlite:" is seven characters long, and what follows is the file's path. Any
    // other store text goes to libpq whole, as a connection string.
    if (store.rfind("sqlite:", 0) == 0) {
        sqlite3* db = nullptr;
        // Opened read-only, so this look beside the server cannot change the store or create a
        // missing file.
        sqlite3_open_v2(store.substr(7).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            value = sqlite3_column_int64(s, 0);
        }
        // The statement has to go first: sqlite3_close refuses to close a connection that still
        // has one.
        sqlite3_finalize(s);
        sqlite3_close(db);
        return value;
    }
    PGconn* conn = PQconnectdb(store.c_str());
    PGresult* r = PQexec(conn, sql.c_str());
    // The value's text belongs to the result, so it is turned into a number before PQclear frees
    // it.
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) value = std::strtoll(PQgetvalue(r, 0, 0), nullptr, 10);
    PQclear(r);
    PQfinish(conn);
    return value;
}

// Gives the names in the order the board lists them, so comparing the result checks the ranking as
// well as who is on it.
json names_on(TestClient& client, const std::string& board, int64_t day) {
    json names = json::array();
    // Held in a variable because the loop runs over a reference into it; a temporary would be gone
    // before the first entry.
    const json answer = client.get(board_path(board, day)).json();
    for (const json& e : answer["entries"]) names.push_back(e["name"]);
    return names;
}

// Each test gets its own server on the store named by the parameter. A skip or a failed assertion
// in SetUp keeps the test body from running, so the bodies can use server_ and client_ without a
// check.
class Admin : public EachStore {
protected:
    void SetUp() override {
        // No board cache: a change shows on the very next read.
        server_ = std::make_unique<ServerUnderTest>(GetParam(), std::vector<std::string>{"--board-cache-ms", "0"});
        // Asked before ready(), so that a machine without PostgreSQL skips the test instead of
        // failing it.
        if (server_->store().empty()) GTEST_SKIP() << "no PostgreSQL test cluster";
        ASSERT_TRUE(server_->ready()) << server_->process().stderr_text();
        client_ = std::make_unique<TestClient>(server_->port());
    }

    // Only the daily board's scores carry the featured flag; the status alone is returned, for
    // tests that do not need the answer's body.
    unsigned post(const std::string& board, int player, const std::string& name, int64_t score) {
        return client_->post(board_path(board, today_), score_body(player_id(player), name, score, board == "daily"))
            .status;
    }

    // Read once per test, so every post and board read of the test names the same day.
    int64_t today_ = utc_today();
    std::unique_ptr<ServerUnderTest> server_;
    std::unique_ptr<TestClient> client_;
};

TEST_P(Admin, ShowsRemovesAndExportsWhileTheServerServes) {
    ASSERT_EQ(post("daily", 1, "Alice", 900), 200u);
    ASSERT_EQ(post("daily", 2, "Bob", 700), 200u);
    ASSERT_EQ(post("daily", 3, "=Cheat \"x\"", 99999), 200u);
    ASSERT_EQ(post("normal", 3, "=Cheat \"x\"", 5000), 200u);
    ASSERT_EQ(post("normal", 1, "Alice", 40), 200u);

    // The scores 99999, 900 and 700 put the cheat first, Alice second and Bob third, whatever the
    // order of posting.
    AdminRun shown = admin(*server_, {"board", "daily", "today"});
    ASSERT_EQ(shown.code, 0) << shown.err;
    EXPECT_NE(shown.out.find("3 entries"), std::string::npos) << shown.out;
    for (const char* line : {"    1  =Cheat \"x\"", "    2  Alice", "    3  Bob"}) {
        EXPECT_NE(shown.out.find(line), std::string::npos) << line << "\n" << shown.out;
    }
    EXPECT_NE(shown.out.find("99999"), std::string::npos);
    // Neither the id nor its hash is ever shown.
    EXPECT_EQ(shown.out.find(player_id(1)), std::string::npos);
    // Twelve characters are enough to catch a shortened hash as well as the whole one.
    EXPECT_EQ(shown.out.find(player_key(player_id(1)).substr(0, 12)), std::string::npos);

    // The day is given as a date here, as the word today above and as a day number in the removal
    // below, so all three forms reach the command.
    const AdminRun exported = admin(*server_, {"export", "daily", AdminCommand::date_of(today_)});
    ASSERT_EQ(exported.code, 0) << exported.err;
    // The name =Cheat "x" gets an apostrophe in front, so a spreadsheet takes it as text and not
    // as a formula, and its inner quotes are doubled as CSV requires.
    EXPECT_EQ(exported.out,
              "rank,name,score,words,duration,featured_found\n"
              "1,\"'=Cheat \"\"x\"\"\",99999,40,170,true\n"
              "2,\"Alice\",900,40,170,true\n"
              "3,\"Bob\",700,40,170,true\n");
    // The summary goes to the error stream, which leaves the output as pure CSV that can be sent
    // to a file.
    EXPECT_NE(exported.err.find("Wrote 3 entries"), std::string::npos) << exported.err;

    const AdminRun removed = admin(*server_, {"remove", "daily", std::to_string(today_), "1"});
    ASSERT_EQ(removed.code, 0) << removed.err;
    EXPECT_NE(removed.out.find("99999"), std::string::npos) << removed.out;
    EXPECT_EQ(names_on(*client_, "daily", today_), json({"Alice", "Bob"}));
    // The other board keeps the player's score: only that entry went.
    EXPECT_EQ(names_on(*client_, "normal", today_), json({"=Cheat \"x\"", "Alice"}));

    // Two entries are left after the removal, so rank 3 is the first one past the end.
    const AdminRun nothing_there = admin(*server_, {"remove", "daily", "today", "3"});
    EXPECT_EQ(nothing_there.code, 1);
    EXPECT_NE(nothing_there.err.find("There is no entry at rank 3"), std::string::npos) << nothing_there.err;

    // remove-player finds the player by the folded name, whatever its case.
    const AdminRun player = admin(*server_, {"remove-player", "=CHEAT \"X\""});
    ASSERT_EQ(player.code, 0) << player.err;
    // One score, not two: the daily entry went with the earlier remove, and only the 5000 on the
    // normal board was left.
    EXPECT_NE(player.out.find("Removed 1 score of"), std::string::npos) << player.out;
    EXPECT_EQ(names_on(*client_, "normal", today_), json({"Alice"}));
    EXPECT_EQ(admin(*server_, {"remove-player", "Nobody"}).code, 1);
}

TEST_P(Admin, RenameHoldsTheOldNameAndTheNextScorePostsUnderTheStandIn) {
    ASSERT_EQ(post("normal", 1, "Rude Word", 300), 200u);
    const AdminRun renamed = admin(*server_, {"rename", "rude word"});
    ASSERT_EQ(renamed.code, 0) << renamed.err;
    // Seven characters of "Player " and 13 of the key make 20, the longest name the rules allow.
    const std::string stand_in = "Player " + player_key(player_id(1)).substr(0, 13);
    EXPECT_NE(renamed.out.find(stand_in), std::string::npos) << renamed.out;
    EXPECT_EQ(names_on(*client_, "normal", today_), json({stand_in}));

    // The player posts again under the old name: the score counts, under the stand-in.
    ASSERT_EQ(post("normal", 1, "Rude Word", 400), 200u);
    EXPECT_EQ(names_on(*client_, "normal", today_), json({stand_in}));
    // Nobody else can take the name either, in any spelling.
    EXPECT_EQ(client_->post(BASE + "/profile", name_body(player_id(2), "RUDE WORD")).status, 409u);
    const Reply other = client_->post(board_path("normal", today_), score_body(player_id(2), "Rude Word", 100, false));
    ASSERT_EQ(other.status, 200u);
    const std::string other_stand_in = other.json()["name"];
    EXPECT_EQ(other_stand_in.rfind("Player ", 0), 0u) << other_stand_in;
    EXPECT_EQ(names_on(*client_, "normal", today_), json({stand_in, other_stand_in}));

    // A hold without a player, then released: the name is free again.
    const AdminRun held = admin(*server_, {"hold", "Spare Name"});
    ASSERT_EQ(held.code, 0) << held.err;
    // Holding a name that is already held succeeds, and case makes no difference.
    EXPECT_EQ(admin(*server_, {"hold", "spare name"}).code, 0);
    EXPECT_EQ(client_->post(BASE + "/profile", name_body(player_id(3), "Spare Name")).status, 409u);
    ASSERT_EQ(admin(*server_, {"release", "Spare Name"}).code, 0);
    // Player 3 now owns the name, which two of the refusals below depend on.
    EXPECT_EQ(client_->post(BASE + "/profile", name_body(player_id(3), "Spare Name")).status, 200u);

    // These commands are well formed but cannot be carried out on the store as the steps above
    // left it; each must exit with 1 and say why.
    struct Refusal {
        std::vector<std::string> args;
        const char* says;
    } refusals[] = {
        {{"release", "Spare Name"}, "belongs to a player"},
        {{"release", "Never Held"}, "is not held"},
        {{"hold", "Spare Name"}, "use rename"},
        {{"rename", "Never Held"}, "No player holds"},
        {{"hold", "x"}, "2 to 20 characters"},
    };
    for (const Refusal& r : refusals) {
        const AdminRun run = admin(*server_, r.args);
        EXPECT_EQ(run.code, 1) << r.args[0];
        EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
    }
    // The rename left the old name held with no player behind it, so it can be released and then
    // taken by someone else.
    ASSERT_EQ(admin(*server_, {"release", "Rude Word"}).code, 0);
    EXPECT_EQ(client_->post(BASE + "/profile", name_body(player_id(2), "Rude Word")).status, 200u);
}

// Rows about the player in any table that has a player's key.
int64_t rows_about(const std::string& store, const std::string& key) {
    const bool sqlite = store.rfind("sqlite:", 0) == 0;
    // Counts the tables not known to this test, so that adding one to the schema fails here until
    // someone decides what forgetting a player means for it. A failed query gives -1 and fails
    // too.
    const int64_t tables =
        store_number(store, sqlite ? "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT IN "
                                     "('players', 'scores', 'schema_version')"
                                   : "SELECT count(*) FROM information_schema.tables WHERE table_schema = 'public' "
                                     "AND table_name NOT IN ('players', 'scores', 'schema_version', 'write_limits')");
    // write_limits holds clients' addresses for a minute, nothing of a player's.
    EXPECT_EQ(tables, 0) << "a new table: say here how a forgotten player leaves it";
    return store_number(store, "SELECT count(*) FROM players WHERE player_key = '" + key + "'") +
           store_number(store, "SELECT count(*) FROM scores WHERE player_key = '" + key + "'");
}

TEST_P(Admin, AForgottenPlayerLeavesNothingInAnyTable) {
    ASSERT_EQ(post("daily", 1, "Forget Me", 10), 200u);
    ASSERT_EQ(post("normal", 1, "Forget Me", 20), 200u);
    ASSERT_EQ(post("normal", 2, "Stays", 30), 200u);
    ASSERT_EQ(post("daily", 3, "Asks Too", 40), 200u);
    const std::string key = player_key(player_id(1));
    // One row for the player and one for each of the two scores.
    ASSERT_EQ(rows_about(server_->store(), key), 3);

    const AdminRun forgot = admin(*server_, {"forget", player_id(1)});
    ASSERT_EQ(forgot.code, 0) << forgot.err;
    EXPECT_NE(forgot.out.find("2 scores and the name \"Forget Me\""), std::string::npos) << forgot.out;
    EXPECT_EQ(rows_about(server_->store(), key), 0);
    EXPECT_EQ(names_on(*client_, "daily", today_), json({"Asks Too"}));
    EXPECT_EQ(names_on(*client_, "normal", today_), json({"Stays"}));
    // Forgetting the same player again finds nothing and says so.
    EXPECT_NE(admin(*server_, {"forget", player_id(1)}).out.find("Nothing was stored"), std::string::npos);

    // The player's own request, from the game's profile screen.
    const Reply asked = client_->post(BASE + "/forget", LeaderboardProtocol::forget_body(player_id(3)));
    EXPECT_EQ(asked.status, 200u);
    EXPECT_EQ(asked.json(), json::parse(R"({"forgotten":true})"));
    EXPECT_EQ(rows_about(server_->store(), player_key(player_id(3))), 0);
    // An explicit empty array, since names_on starts from one and it would not equal a null or an
    // empty object.
    EXPECT_EQ(names_on(*client_, "daily", today_), json::array());
    // Their name is free for anyone.
    EXPECT_EQ(client_->post(BASE + "/profile", name_body(player_id(4), "Asks Too")).status, 200u);
    // Player 2 keeps the player row and the one score through both removals.
    EXPECT_EQ(rows_about(server_->store(), player_key(player_id(2))), 2);

    // An id of the wrong form and a body that is not an object are both 400; the path itself
    // exists, so a GET is 405 and not 404.
    EXPECT_EQ(client_->post(BASE + "/forget", R"({"player_id":"XYZ"})").status, 400u);
    EXPECT_EQ(client_->post(BASE + "/forget", "[]").status, 400u);
    EXPECT_EQ(client_->get(BASE + "/forget").status, 405u);
}

TEST_P(Admin, BacksUpWhileServing) {
    ASSERT_EQ(post("daily", 1, "Kept", 555), 200u);
    const auto copy = server_->folder().path() / "copy.sqlite3";
    const AdminRun backup = admin(*server_, {"backup", copy.string()});
    // On PostgreSQL the command declines and points to pg_dump, so there is no copy to look at.
    if (GetParam() == "postgres") {
        EXPECT_EQ(backup.code, 1);
        EXPECT_NE(backup.err.find("pg_dump"), std::string::npos) << backup.err;
        return;
    }
    ASSERT_EQ(backup.code, 0) << backup.err;
    // Posted after the copy was made, so it must be missing there: the copy holds 555 alone. The
    // count is needed too, because store_number reads only the first row.
    ASSERT_EQ(post("daily", 2, "After", 777), 200u);
    EXPECT_EQ(store_number("sqlite:" + copy.string(), "SELECT score FROM scores"), 555);
    EXPECT_EQ(store_number("sqlite:" + copy.string(), "SELECT count(*) FROM scores"), 1);
    // Never over an existing file.
    const AdminRun again = admin(*server_, {"backup", copy.string()});
    EXPECT_EQ(again.code, 1);
    EXPECT_NE(again.err.find("exists already"), std::string::npos);
}

TEST_P(Admin, RefusesWrongCommandLinesWithASentence) {
    // Code 2 marks a command line that is wrong in itself, whatever the store holds. Some cases
    // are near misses: 2026-02-30 has the right form but is no date, ranks begin at 1, and the id
    // has 16 digits but in upper case.
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {{"board", "weekly", "today"}, 2, "the boards are daily and normal"},
        {{"board", "daily", "30/12/2026"}, 2, "is not a day"},
        {{"board", "daily", "2026-02-30"}, 2, "is not a day"},
        {{"remove", "daily", "today", "0"}, 2, "is not a rank"},
        {{"forget", "ABCDEF0123456789"}, 2, "16 lower-case hexadecimal digits"},
        {{"remove", "daily"}, 2, "remove BOARD DAY RANK"},
        {{"launch"}, 2, "unknown command launch"},
        {{}, 2, "which command?"},
    };
    for (const Case& c : cases) {
        const AdminRun run = admin(*server_, c.args);
        EXPECT_EQ(run.code, c.code) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

TEST_P(Admin, SaysWhatItDoesWhenAskedAndRefusesAStoreNoServerMade) {
    const AdminRun help = admin(*server_, {"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* command : {"board BOARD DAY", "remove BOARD DAY RANK", "remove-player NAME", "rename NAME",
                                "hold NAME", "release NAME", "forget PLAYER_ID", "export BOARD DAY", "backup FILE"}) {
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    }
    TempFolder elsewhere;
    const std::string missing = "sqlite:" + (elsewhere.path() / "none.sqlite3").string();
    // Built by hand because admin() always names the running server's store. The error stream
    // joins the output, since popen reads only the latter.
    std::string command = std::string(GLIMDROP_LEADERBOARD) + " admin --store '" + missing + "' board daily today 2>&1";
    FILE* p = ::popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    // One byte less than the array is read, so the text stays terminated when printed.
    char text[512] = {};
    const size_t n = std::fread(text, 1, sizeof text - 1, p);
    // pclose waits for the command to end, so the check for a new file below comes after all it
    // could do.
    EXPECT_EQ(WEXITSTATUS(::pclose(p)), 1);
    EXPECT_NE(std::string(text, n).find("there is no store at"), std::string::npos) << text;
    // Nothing was made there.
    EXPECT_FALSE(std::filesystem::exists(elsewhere.path() / "none.sqlite3"));
}

INSTANTIATE_TEST_SUITE_P(Stores, Admin, ::testing::Values("sqlite", "postgres"), store_name);

TEST(AdminCommandParts, ReadsDaysAndWritesCsvFields) {
    // Days are counted from 1970-01-01: 20454 up to the start of 2026 and 363 more make 20817. The
    // 5 passed as today shows that a written date or number does not depend on it.
    EXPECT_EQ(AdminCommand::read_day("2026-12-30", 5), 20817);
    EXPECT_EQ(AdminCommand::date_of(20817), "2026-12-30");
    EXPECT_EQ(AdminCommand::read_day("20817", 5), 20817);
    EXPECT_EQ(AdminCommand::read_day("today", 20817), 20817);
    EXPECT_EQ(AdminCommand::read_day("yesterday", 20817), 20816);
    // In turn: empty, negative, a thirteenth month, a trailing character and a word that is not
    // known.
    for (const char* bad : {"", "-3", "2026-13-01", "2026-12-30x", "tomorrow"}) {
        EXPECT_FALSE(AdminCommand::read_day(bad, 5)) << bad;
    }
    EXPECT_EQ(AdminCommand::csv_field("Plain"), "\"Plain\"");
    EXPECT_EQ(AdminCommand::csv_field("a\"b,c"), "\"a\"\"b,c\"");
    // A field that starts with =, +, - or @ could run as a formula in a spreadsheet, so an
    // apostrophe goes before it, inside the quotes.
    for (const char* formula : {"=1+1", "+1", "-1", "@SUM(A1)"}) {
        EXPECT_EQ(AdminCommand::csv_field(formula), "\"'" + std::string(formula) + "\"") << formula;
    }
}

}  // namespace
}  // namespace glimdrop::testing
