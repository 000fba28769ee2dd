// The protocol as the game relies on it, against each store, over real loopback sockets.
#include <algorithm>
#include <map>
#include <regex>

#include "schema.h"
#include "server_test_support.h"

namespace glimdrop::testing {
namespace {

using nlohmann::json;

// Runs the leaderboard's requests against a real server process, once for each kind of store.
// SetUp starts the server and then a client on its port, and the helpers send a request through
// that client, check the status where one answer is expected, and hand back only the part a test
// compares. Tests talk to the server over HTTP, save where they stop or restart its process to
// read its logs or to see what the store kept. A board's day is a whole number counted as
// utc_today() counts it, so yesterday is today - 1.
class Protocol : public EachStore {
protected:
    // The client needs the port of a server that is up, so readiness is asserted first. A fatal
    // failure here makes GoogleTest skip the test body, which would otherwise use a null client_.
    void SetUp() override {
        server_ = std::make_unique<ServerUnderTest>(GetParam());
        ASSERT_TRUE(server_->ready()) << server_->process().stderr_text();
        client_ = std::make_unique<TestClient>(server_->port());
    }

    // The board's entries as the game reads them: each one's name and score (the members a
    // run log adds are the verification suite's).
    json board(const std::string& kind, int64_t day) {
        // The entries keep the order of the answer, and JSON arrays compare in order, so a test
        // that compares this result checks the ranking as well as the contents.
        const Reply r = client_->get(board_path(kind, day));
        EXPECT_EQ(r.status, 200u) << r.body;
        const json answer = r.json();
        json entries = json::array();
        for (const json& e : answer["entries"]) entries.push_back({{"name", e["name"]}, {"score", e["score"]}});
        return entries;
    }

    // The accepted flag of a posted score, or a failure when it was not a 200 answer.
    bool post_score(const std::string& kind, const std::string& id, const std::string& name, int64_t score,
                    int64_t day = utc_today()) {
        // The flag given to score_body follows the board, true for daily and false for normal, so
        // the body agrees with the path it is posted to.
        const Reply r = client_->post(board_path(kind, day), score_body(id, name, score, kind == "daily"));
        EXPECT_EQ(r.status, 200u) << r.body;
        const json body = r.json();
        EXPECT_TRUE(body.is_object() && body["accepted"].is_boolean()) << r.body;
        // A 200 answer does not mean the score was taken: a score that is not a new best also
        // answers 200, with accepted false.
        return body.value("accepted", false);
    }

    // Gives back the whole reply unchecked, since callers expect 200, 409 or 400 depending on the
    // case.
    Reply claim(const std::string& id, const std::string& name) {
        return client_->post(BASE + "/profile", name_body(id, name));
    }

    // For tests that care who is on the board and not in what order. Two entries under one name
    // would collapse into one, the later score winning, so a check on the map's size also proves
    // that the names differ.
    std::map<std::string, int64_t> by_name(const json& entries) {
        std::map<std::string, int64_t> result;
        for (const json& e : entries) result[e["name"].get<std::string>()] = e["score"].get<int64_t>();
        return result;
    }

    // Declared before the client, so it is destroyed after it: members go in reverse order.
    std::unique_ptr<ServerUnderTest> server_;
    std::unique_ptr<TestClient> client_;
};

TEST_P(Protocol, ADayWithoutScoresIsAnEmptyBoardOnBothKinds) {
    for (const char* kind : {"daily", "normal"}) {
        // The zero is spelled int64_t{0} because the elements of a braced list in a range-for must
        // share one type; a plain 0 is an int and would not compile here.
        for (int64_t day : {utc_today(), utc_today() - 400, int64_t{0}}) {
            const Reply r = client_->get(board_path(kind, day));
            EXPECT_EQ(r.status, 200u);
            EXPECT_EQ(r.content_type, "application/json");
            EXPECT_EQ(r.json(), json::parse(R"({"entries":[]})")) << kind << " " << day;
        }
    }
}

// The best is kept per player, board and day together. Alpha's 50 for yesterday is accepted
// although today's board already holds 700 for the same player.
TEST_P(Protocol, KeepsOnlyEachPlayersBestPerBoardAndDay) {
    const std::string a = player_id(1), b = player_id(2);
    const int64_t today = utc_today();
    EXPECT_TRUE(post_score("daily", a, "Alpha", 500));
    EXPECT_FALSE(post_score("daily", a, "Alpha", 400));  // lower: kept 500
    EXPECT_FALSE(post_score("daily", a, "Alpha", 500));  // equal is not higher
    EXPECT_TRUE(post_score("daily", a, "Alpha", 700));
    EXPECT_TRUE(post_score("daily", b, "Bravo", 600));
    // The other board and the other days are boards of their own.
    EXPECT_TRUE(post_score("normal", a, "Alpha", 100));
    EXPECT_TRUE(post_score("daily", a, "Alpha", 50, today - 1));
    EXPECT_TRUE(post_score("daily", a, "Alpha", 60, today + 1));

    // Of Alpha's 500, 400, 500 and 700 only the 700 is left, and Bravo's 600 comes second although
    // it was posted last.
    EXPECT_EQ(board("daily", today),
              json::parse(R"({"entries":[{"name":"Alpha","score":700},{"name":"Bravo","score":600}]})")["entries"]);
    EXPECT_EQ(board("normal", today), json::parse(R"([{"name":"Alpha","score":100}])"));
    EXPECT_EQ(board("daily", today - 1), json::parse(R"([{"name":"Alpha","score":50}])"));
    EXPECT_EQ(board("daily", today + 1), json::parse(R"([{"name":"Alpha","score":60}])"));
}

TEST_P(Protocol, ABoardShowsTheHundredBestBestFirst) {
    const int64_t today = utc_today();
    // 37 and 105 share no factor, so (i * 37) % 105 takes each value from 0 to 104 once: i = 0, 1,
    // 2, 3 give 0, 37, 74, 6. The 105 scores are therefore distinct, from 1000 to 2040 in steps of
    // 10, and arrive unsorted.
    for (int i = 0; i < 105; ++i) {
        // Scores in a scrambled order, each player once.
        const int64_t score = 1000 + ((i * 37) % 105) * 10;
        ASSERT_TRUE(post_score("normal", player_id(100 + i), "Runner " + std::to_string(i), score));
    }
    const json entries = board("normal", today);
    // Fatal, because front() and back() below need a board that is not empty.
    ASSERT_EQ(entries.size(), 100u);
    EXPECT_EQ(entries.front()["score"], 1000 + 104 * 10);
    // The five lowest, 1000 to 1040, fall off the board, which leaves 1050 as the hundredth.
    EXPECT_EQ(entries.back()["score"], 1000 + 5 * 10);
    // Strictly greater is right only because no two scores are equal; a tie would fail here.
    for (size_t i = 1; i < entries.size(); ++i) EXPECT_GT(entries[i - 1]["score"], entries[i]["score"]);
    // The game's own reading of the answer takes the first 50 of them.
    const BoardLoad load =
        LeaderboardProtocol::read_board(LeaderboardReply{true, 200, client_->get(board_path("normal", today)).body});
    EXPECT_EQ(load.entries.size(), 50u);
    EXPECT_EQ(load.error, "");
}

TEST_P(Protocol, NamesAreUniqueAfterFoldingAndAPlayerMayChangeTheirOwnCase) {
    const std::string a = player_id(1), b = player_id(2);
    EXPECT_EQ(claim(a, "MrNinja").status, 200u);
    // Upper case, lower case, a spelling in non-ASCII characters and surrounding spaces all count
    // as the name already held, so each claim by the second player is refused.
    for (const char* same :
         {"MRNINJA", "mrninja", "\xef\xbd\x8d\xef\xbd\x92\xef\xbd\x8e\xef\xbd\x89\xef\xbd\x8e\xef\xbd\x8a\xef\xbd\x81",
          "  MrNinja  "}) {
        const Reply r = claim(b, same);
        EXPECT_EQ(r.status, 409u) << same;
        EXPECT_EQ(r.json()["error"], "That name is already taken. Please try another.");
    }
    // A ligature folds to its letters: "ﬁnn" and "FINN" are one name.
    EXPECT_EQ(claim(b, "\xef\xac\x81nn").status, 200u);
    // The refusal must leave the first player's own name as it was; the claims that follow still
    // treat them as its holder.
    EXPECT_EQ(claim(a, "FINN").status, 409u);
    // The holder may change the case of their own, and it shows on both boards.
    EXPECT_EQ(claim(a, "MRNINJA").status, 200u);
    post_score("daily", a, "MRNINJA", 300);
    post_score("normal", a, "MRNINJA", 300);
    // The entries were posted as MRNINJA, and no score is posted after this claim, so the spelling
    // read back below can only come from the claim.
    EXPECT_EQ(claim(a, "MrNinja").status, 200u);
    EXPECT_EQ(board("daily", utc_today())[0]["name"], "MrNinja");
    EXPECT_EQ(board("normal", utc_today())[0]["name"], "MrNinja");
    // The game reads a refusal as the sentence to show.
    const Reply refused = claim(b, "mrNINJA");
    // Feeds the server's real refusal to the game's own parser, so a change on either side that
    // loses the sentence fails here.
    EXPECT_EQ(LeaderboardProtocol::read_name(LeaderboardReply{true, refused.status, refused.body}).error,
              "That name is already taken. Please try another.");
}

TEST_P(Protocol, ANameChangeFreesTheOldNameAndRenamesEveryEntry) {
    const std::string a = player_id(1), b = player_id(2);
    post_score("daily", a, "Alpha", 900);
    post_score("daily", a, "Alpha", 10, utc_today() - 1);
    EXPECT_EQ(claim(a, "Omega").status, 200u);
    EXPECT_EQ(board("daily", utc_today()), json::parse(R"([{"name":"Omega","score":900}])"));
    EXPECT_EQ(board("daily", utc_today() - 1), json::parse(R"([{"name":"Omega","score":10}])"));
    // The old name is claimed in another case, which shows that its folded form was released too,
    // although the first player's scores were posted under it.
    EXPECT_EQ(claim(b, "alpha").status, 200u);
}

TEST_P(Protocol, AScoreUnderATakenNameIsKeptUnderThePlayersOwnNameOrAStandIn) {
    const std::string holder = player_id(1), known = player_id(2), stranger = player_id(3);
    EXPECT_EQ(claim(holder, "Champion").status, 200u);
    EXPECT_EQ(claim(known, "Known").status, 200u);
    EXPECT_TRUE(post_score("normal", known, "CHAMPION", 800));
    EXPECT_TRUE(post_score("normal", stranger, "champion", 700));
    EXPECT_TRUE(post_score("normal", holder, "Champion", 600));
    const auto names = by_name(board("normal", utc_today()));
    // Three distinct names, which also means that the two borrowed spellings of Champion did not
    // reach the board. It is fatal because at() throws on a missing name.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names.at("Known"), 800);
    EXPECT_EQ(names.at("Champion"), 600);  // only the holder appears under the name
    std::string stand_in;
    for (const auto& [name, score] : names) {
        if (score == 700) stand_in = name;
    }
    // Eleven characters are the seven of "Player " and four more. The length is settled before
    // substr(7) takes those four and looks for them in the player's id.
    ASSERT_EQ(stand_in.size(), 11u) << stand_in;
    EXPECT_EQ(stand_in.rfind("Player ", 0), 0u);
    EXPECT_EQ(stranger.find(stand_in.substr(7)), std::string::npos) << "the stand-in shows part of the id";
    // No one can take a stand-in's form as their name.
    EXPECT_EQ(claim(player_id(4), stand_in).status, 400u);
    EXPECT_EQ(claim(player_id(4), "player 00ab").status, 400u);
}

TEST_P(Protocol, AScoreWithAFreeNameClaimsIt) {
    const std::string a = player_id(1), b = player_id(2);
    EXPECT_TRUE(post_score("daily", a, "Speedy", 100));
    // The second player's claim fails although the first never sent a profile request: posting the
    // score was enough to take the name.
    EXPECT_EQ(claim(b, "SPEEDY").status, 409u);
    EXPECT_EQ(claim(a, "Slowpoke").status, 200u);  // a's later name frees "Speedy"
    EXPECT_TRUE(post_score("normal", b, "Speedy", 50));
    EXPECT_EQ(by_name(board("normal", utc_today())).count("Speedy"), 1u);
    // The daily entry was posted as Speedy and has followed its player to the new name, so the
    // Speedy on the normal board is the second player's.
    EXPECT_EQ(by_name(board("daily", utc_today())).count("Slowpoke"), 1u);
}

TEST_P(Protocol, WritesAreOpenOnlyWithinADayOfTheServersDayAndReadsForAnyPastDay) {
    const std::string a = player_id(1);
    const int64_t today = utc_today();
    // The status expected from a post and from a read of the same day. Tomorrow can be read
    // because it can be written; the day after can be neither, while past days stay readable
    // however old.
    struct Case {
        int64_t day;
        unsigned post;
        unsigned get;
    } cases[] = {{today, 200, 200},     {today - 1, 200, 200},    {today + 1, 200, 200},    {today - 2, 400, 200},
                 {today + 2, 400, 400}, {today - 3000, 400, 200}, {today + 3000, 400, 400}, {0, 400, 200}};
    for (const Case& c : cases) {
        // On failure the message shows the distance from today, such as -2, which says more than
        // the day number.
        EXPECT_EQ(client_->post(board_path("normal", c.day), score_body(a, "Alpha", 10, false)).status, c.post)
            << c.day - today;
        EXPECT_EQ(client_->get(board_path("normal", c.day)).status, c.get) << c.day - today;
    }
    // A refused post must not leave its score behind, so the day that answered 400 still reads as
    // empty.
    EXPECT_EQ(board("normal", today - 2), json::array());
}

TEST_P(Protocol, OtherPathsAre404AndOtherMethods405EachWithAnError) {
    struct Case {
        http::verb method;
        std::string target;
        unsigned status;
        std::string allow;
    } cases[] = {
        {http::verb::get, "/", 404, ""},
        {http::verb::get, BASE, 404, ""},
        {http::verb::get, BASE + "/", 404, ""},
        {http::verb::get, BASE + "/weekly/1", 404, ""},
        {http::verb::get, BASE + "/daily/", 404, ""},
        {http::verb::get, BASE + "/daily/12/extra", 404, ""},
        {http::verb::get, "/other" + BASE + "/daily/1", 404, ""},
        {http::verb::get, BASE + "/profile", 405, "POST"},
        {http::verb::put, BASE + "/daily/1", 405, "GET, POST"},
        {http::verb::delete_, BASE + "/normal/1", 405, "GET, POST"},
        {http::verb::post, BASE + "/health", 405, "GET"},
    };
    // A 405 has to name the methods the path does take in its Allow header, while a 404 carries
    // none. Both have a JSON body with the error as text.
    for (const Case& c : cases) {
        const Reply r = client_->send(c.method, c.target, "");
        EXPECT_EQ(r.status, c.status) << c.target;
        EXPECT_EQ(r.allow, c.allow) << c.target;
        EXPECT_TRUE(r.json()["error"].is_string()) << c.target << " " << r.body;
    }
}

TEST_P(Protocol, HealthChecksTheStore) {
    // The check answers at the root and under the leaderboard's base path. The first is wrapped in
    // std::string so that both elements of the list have the same type.
    for (const std::string& path : {std::string("/health"), BASE + "/health"}) {
        const Reply r = client_->get(path);
        EXPECT_EQ(r.status, 200u);
        EXPECT_EQ(r.json()["status"], "ok");
    }
}

TEST_P(Protocol, EachRequestIsLoggedInCommonLogFormatAndNoIdIsEverShownOrLogged) {
    const std::string a = player_id(1);
    post_score("daily", a, "Alpha", 500);
    claim(a, "Alpha");
    const Reply read = client_->get(board_path("daily", utc_today()));
    EXPECT_EQ(read.body.find(a), std::string::npos);
    client_->get(BASE + "/nowhere");
    // The process is ended, with exit status 0, before its logs are read, so no line is still to
    // be written.
    ASSERT_EQ(server_->process().kill(SIGTERM), 0);

    const std::string log = server_->process().access_log();
    EXPECT_EQ(log.find(a), std::string::npos);
    EXPECT_EQ(server_->process().stderr_text().find(a), std::string::npos);
    std::vector<std::string> lines;
    // Takes only lines that end in a newline; a last line cut short would be left out and show up
    // in the count of four.
    for (size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(log.substr(at, end - at));
    }
    ASSERT_EQ(lines.size(), 4u) << log;
    // The two raw strings join into one pattern. The time must be in UTC, the target may hold no
    // space or quote, and the line ends with a three-digit status and the size of the answer.
    const std::regex common(R"(^127\.0\.0\.1 - - \[\d{2}/[A-Z][a-z]{2}/\d{4}:\d{2}:\d{2}:\d{2} \+0000\] )"
                            R"("(GET|POST) /[^ "]* HTTP/1\.1" \d{3} \d+$)");
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, common)) << line;
    // Lines stand in the order of the requests: score, name, board, unknown path. The 32 pins the
    // size logged for the accepted score's answer.
    EXPECT_NE(lines[0].find("\"POST " + board_path("daily", utc_today()) + " HTTP/1.1\" 200 32"), std::string::npos);
    EXPECT_NE(lines[3].find("\" 404 "), std::string::npos);
}

TEST_P(Protocol, ScoresAndNamesOutliveARestartAndTheSchemaIsCreatedOnce) {
    const std::string a = player_id(1);
    post_score("daily", a, "Keeper", 1234);
    const std::string version = "schema version " + std::to_string(latest_schema_version());
    EXPECT_NE(server_->process().stderr_text().find(version), std::string::npos);
    ASSERT_EQ(server_->process().kill(SIGTERM), 0);
    // The same ServerUnderTest is started again, so the new process opens the store that the first
    // one left.
    server_->start();
    ASSERT_TRUE(server_->ready()) << server_->process().stderr_text();
    EXPECT_NE(server_->process().stderr_text().find(version), std::string::npos);
    // The old client was made for the first process's port, so a new one is made from the port of
    // the second.
    client_ = std::make_unique<TestClient>(server_->port());
    EXPECT_EQ(board("daily", utc_today()), json::parse(R"([{"name":"Keeper","score":1234}])"));
    // The name was only ever claimed by posting a score, and that claim must survive the restart
    // as well, folding included.
    EXPECT_EQ(claim(player_id(2), "KEEPER").status, 409u);
}

// Runs every test of the suite once per value. GetParam() hands the value to the server in SetUp,
// and store_name makes the test names tell the stores apart.
INSTANTIATE_TEST_SUITE_P(Stores, Protocol, ::testing::Values("sqlite", "postgres"), store_name);

}  // namespace
}  // namespace glimdrop::testing
