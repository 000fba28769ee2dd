/*
 * Checks the text that passes between the game and the leaderboard server: address and paths, the
 * bodies the game sends, and the answers it gets back. Where both directions exist, what one side
 * writes is fed to the other side's reader, so the two must change together. Replies are made in
 * memory from a status and a body, which lets odd statuses and damaged bodies be tried directly.
 * Most tests walk a table of cases in one loop and print the case's label or input on failure.
 * They share the small builders at the top but no state, so their order does not matter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "network/leaderboard_protocol.h"
#include "network/run_bounds.h"

namespace glimdrop {
namespace {

using nlohmann::json;
using P = LeaderboardProtocol;

// The leading true says that an answer arrived, whatever its status: a 500 built here is still an
// answer, unlike the result of no_answer().
LeaderboardReply reply(int64_t status, std::string body) { return LeaderboardReply{true, status, std::move(body)}; }

LeaderboardReply no_answer() { return LeaderboardReply{false, 0, ""}; }

// Keeps the order of the entries, so comparing the result with a list checks the sorting as well
// as the values.
std::vector<int64_t> scores_of(const std::vector<BoardEntry>& entries) {
    std::vector<int64_t> scores;
    for (const BoardEntry& entry : entries) scores.push_back(entry.score);
    return scores;
}

// The cases fix the order of the steps: trim blanks, drop one slash, then test for emptiness. " /
// " becomes "/" and then "", so the fallback is used, while "//" loses one slash and the "/" that
// remains counts as a setting.
TEST(LeaderboardConfiguration, TrimsAndDropsOneTrailingSlash) {
    const std::string fallback = "https://fallback.example/glimdrop-leaderboard";
    struct Case {
        const char* setting;
        std::string expected;
    } cases[] = {
        {"https://scores.example/glimdrop-leaderboard", "https://scores.example/glimdrop-leaderboard"},
        {"  https://scores.example/glimdrop-leaderboard/ \t\n", "https://scores.example/glimdrop-leaderboard"},
        {"https://scores.example/glimdrop-leaderboard//", "https://scores.example/glimdrop-leaderboard/"},
        {"", fallback},
        {"   \t ", fallback},
        {"/", fallback},
        {" / ", fallback},
        {"//", "/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(P::base_url(c.setting, fallback), c.expected) << "setting \"" << c.setting << "\"";
    }
}

TEST(LeaderboardPaths, BoardsAndDaysWrittenInDecimal) {
    EXPECT_EQ(P::board_path(Board::DAILY, 20456), "/daily/20456");
    EXPECT_EQ(P::board_path(Board::NORMAL, 0), "/normal/0");
    EXPECT_EQ(P::PROFILE_PATH, "/profile");

    for (const auto& [board, day] :
         {std::pair{Board::DAILY, int64_t{20456}}, std::pair{Board::NORMAL, int64_t{7}}}) {
        const auto read = P::read_board_path(P::board_path(board, day));
        // ASSERT rather than EXPECT: it leaves the test here, before the lines below would
        // dereference an empty optional.
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->board, board);
        EXPECT_EQ(read->day, day);
    }
    // A day has one accepted spelling, so signs, leading zeros, trailing text and a different case
    // are refused. The nineteen-digit day would still fit in int64_t, so its refusal comes from a
    // tighter limit than overflow.
    for (const char* path :
         {"", "/", "/daily", "/daily/", "/weekly/3", "/daily/-3", "/daily/+3", "/daily/03", "/daily/3/", "/daily/3x",
          "daily/3", "/Daily/3", "/daily/1234567890123456789", "/daily/3?x=1", "/profile"}) {
        EXPECT_FALSE(P::read_board_path(path).has_value()) << path;
    }
}

TEST(LeaderboardChecks, PlayerIdIsSixteenLowerCaseHexDigits) {
    EXPECT_TRUE(P::is_player_id("0123456789abcdef"));
    EXPECT_TRUE(P::is_player_id("00000000ffffffff"));
    // The last two ids are sixteen characters long, with a blank or a newline in place of a digit.
    // A length check alone would let them through, and so would trimming followed by a loose
    // length check.
    for (const char* id : {"", "0123456789abcde", "0123456789abcdef0", "0123456789ABCDEF", "0123456789abcdeg",
                           " 123456789abcdef", "0123456789abcde\n"}) {
        EXPECT_FALSE(P::is_player_id(id)) << id;
    }
}

// The accepted range is 2 to 20 characters, counted as code points once the blanks at both ends
// are gone. Malformed UTF-8 is refused even when enough characters come before the bad bytes, as
// in "ab" followed by a lone 0xC3.
TEST(LeaderboardChecks, NameLengthCountsCharactersAfterTrimming) {
    struct Case {
        std::string name;
        bool valid;
    } cases[] = {
        {"Al", true},
        {"A", false},
        {"  A  ", false},
        {"", false},
        {"      ", false},
        {std::string(20, 'x'), true},
        {std::string(21, 'x'), false},
        {"   " + std::string(20, 'x') + "\t ", true},
        {"Zoë", true},
        // Twenty two-byte characters are forty bytes but twenty characters.
        {[] {
             std::string s;
             // A loop, because the std::string fill constructor repeats a single char and this
             // letter takes two.
             for (int i = 0; i < 20; ++i) s += "é";
             return s;
         }(),
         true},
        {[] {
             std::string s;
             // Twenty-one letters, 42 bytes: one character over the limit.
             for (int i = 0; i < 21; ++i) s += "é";
             return s;
         }(),
         false},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", true},  // two emoji
        {"ab\xC3", false},                           // cut in the middle of a character
        {"a\xC0\xAF", false},                        // an overlong form
        {"a\xED\xA0\x80", false},                    // a surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(P::is_valid_name(c.name), c.valid) << "\"" << c.name << "\"";
    }
    // Only the ends are trimmed; the blank between the two words stays.
    EXPECT_EQ(P::trimmed_name("  Nova Fox \t"), "Nova Fox");
}

TEST(LeaderboardPayloads, ScoreBodyIsCompactWithTypedMembers) {
    const ScorePayload normal{"0123456789abcdef", "Zoë \"Z\"", 1234, 17, 185, std::nullopt, std::nullopt};
    const std::string body = P::score_body(normal);
    // Parsing the body and dumping it again also fixes the member order: nlohmann::json keeps
    // object keys sorted, so the body must list "duration" before "name", and so on.
    const json parsed = json::parse(body);
    // Compact: exactly the library's own compact text of the same value.
    EXPECT_EQ(body, parsed.dump());
    // Five members, because an empty optional is left out altogether rather than written as null.
    EXPECT_EQ(parsed.size(), 5u);
    EXPECT_TRUE(parsed["player_id"].is_string());
    EXPECT_EQ(parsed["name"], "Zoë \"Z\"");
    // The type needs its own check: nlohmann::json compares numbers across types, so 1234.0 would
    // pass the equality on the next line.
    EXPECT_TRUE(parsed["score"].is_number_integer());
    EXPECT_EQ(parsed["score"], 1234);
    EXPECT_EQ(parsed["words"], 17);
    EXPECT_EQ(parsed["duration"], 185);
    EXPECT_FALSE(parsed.contains("featured_found"));
    // The name is sent as UTF-8 bytes, not escaped.
    EXPECT_NE(body.find("Zo\xC3\xAB"), std::string::npos);

    ScorePayload daily = normal;
    daily.featured_found = true;
    const json daily_parsed = json::parse(P::score_body(daily));
    EXPECT_TRUE(daily_parsed["featured_found"].is_boolean());
    EXPECT_EQ(daily_parsed["featured_found"], true);
}

// json::dump throws on invalid UTF-8 under its default error handling, so writing a name that
// holds broken bytes needs another way. Here 0xC3 starts a character that never finishes, and 0xFF
// cannot occur in UTF-8 at all.
TEST(LeaderboardPayloads, BrokenUtf8NeverThrows) {
    const ScorePayload payload{"0123456789abcdef", "bad\xC3", 1, 1, 1, std::nullopt, std::nullopt};
    // Declared outside the macro so that the text assigned inside EXPECT_NO_THROW can be examined
    // afterwards.
    std::string body;
    EXPECT_NO_THROW(body = P::score_body(payload));
    // The parser rejects invalid UTF-8 too, so this also shows that the bad byte was not simply
    // passed through.
    EXPECT_TRUE(json::accept(body));
    EXPECT_NO_THROW(body = P::name_body(NamePayload{"0123456789abcdef", "x\xFFy"}));
    EXPECT_TRUE(json::accept(body));
}

TEST(LeaderboardPayloads, NameBodyHoldsIdAndName) {
    const json parsed = json::parse(P::name_body(NamePayload{"0123456789abcdef", "Swift Otter"}));
    // The inner parentheses keep the preprocessor from splitting the braced list at its commas.
    // Comparing whole objects means an extra member would fail the test as well.
    EXPECT_EQ(parsed, (json{{"player_id", "0123456789abcdef"}, {"name", "Swift Otter"}}));
}

TEST(LeaderboardPayloads, ServerReadsWhatTheGameWrites) {
    const ScorePayload daily{"0123456789abcdef", "Nova Fox", 2200, 31, 180, false, std::nullopt};
    const auto read = P::read_score_payload(P::score_body(daily), true);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->player_id, daily.player_id);
    EXPECT_EQ(read->name, daily.name);
    EXPECT_EQ(read->score, 2200);
    EXPECT_EQ(read->words, 31);
    EXPECT_EQ(read->duration, 180);
    // Compared as an optional, so that a false that was sent is told apart from a member that was
    // missing.
    EXPECT_EQ(read->featured_found, std::optional<bool>(false));

    // The padded name comes back trimmed. This holds for writer and reader taken together and does
    // not tell which of them trims.
    const auto named = P::read_name_payload(P::name_body(NamePayload{"0123456789abcdef", "  Nova Fox "}));
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ(named->name, "Nova Fox");
}

// Numbers must be whole and fit in int64_t: 5.0 is read as 5, while 5.5, 1e300 and
// 18446744073709551615 are refused. A daily body must also carry featured_found as a true or false
// value, so 1 is not enough. The one-letter name "N" is readable although is_valid_name refuses
// that length, so a caller that needs valid names has to check them separately.
TEST(LeaderboardPayloads, ServerRefusesBadlyTypedBodies) {
    const std::string id = "\"player_id\":\"0123456789abcdef\"";
    struct Case {
        std::string body;
        bool daily;
        bool readable;
    } cases[] = {
        {"{" + id + ",\"name\":\"N\",\"score\":5,\"words\":1,\"duration\":9}", false, true},
        {"{" + id + ",\"name\":\"N\",\"score\":5.0,\"words\":1,\"duration\":9}", false, true},
        {"{" + id + ",\"name\":\"N\",\"score\":5.5,\"words\":1,\"duration\":9}", false, false},
        {"{" + id + ",\"name\":\"N\",\"score\":\"5\",\"words\":1,\"duration\":9}", false, false},
        {"{" + id + ",\"name\":\"N\",\"score\":1e300,\"words\":1,\"duration\":9}", false, false},
        {"{" + id + ",\"name\":\"N\",\"score\":18446744073709551615,\"words\":1,\"duration\":9}", false, false},
        {"{" + id + ",\"name\":\"N\",\"score\":5,\"duration\":9}", false, false},
        {"{" + id + ",\"name\":7,\"score\":5,\"words\":1,\"duration\":9}", false, false},
        {"{\"player_id\":\"0123456789ABCDEF\",\"name\":\"N\",\"score\":5,\"words\":1,\"duration\":9}", false, false},
        {"{\"name\":\"N\",\"score\":5,\"words\":1,\"duration\":9}", false, false},
        {"{" + id + ",\"name\":\"N\",\"score\":5,\"words\":1,\"duration\":9}", true, false},
        {"{" + id + ",\"name\":\"N\",\"score\":5,\"words\":1,\"duration\":9,\"featured_found\":1}", true, false},
        {"{" + id + ",\"name\":\"N\",\"score\":5,\"words\":1,\"duration\":9,\"featured_found\":true}", true, true},
        {"[1,2]", false, false},
        {"", false, false},
        {"{" + id + ",\"name\":\"N\",\"score\":5,", false, false},
        {"{" + id + ",\"name\":\"bad\xC3\",\"score\":5,\"words\":1,\"duration\":9}", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(P::read_score_payload(c.body, c.daily).has_value(), c.readable) << c.body;
    }
    // A missing name, a malformed id and a JSON value that is not an object each give an empty
    // optional, not an exception.
    EXPECT_FALSE(P::read_name_payload("{\"player_id\":\"0123456789abcdef\"}").has_value());
    EXPECT_FALSE(P::read_name_payload("{\"player_id\":\"xyz\",\"name\":\"Nova\"}").has_value());
    EXPECT_FALSE(P::read_name_payload("\"Nova\"").has_value());
}

TEST(LeaderboardAnswers, ServerAnswersReadBackByTheGame) {
    // Written with the lower score first, so finding 1200 at the front below shows that the
    // highest score leads after the trip.
    const std::string board = P::board_answer({{"Nova Fox", 90}, {"Zoë", 1200}});
    const BoardLoad load = P::read_board(reply(200, board));
    EXPECT_EQ(load.error, "");
    ASSERT_EQ(load.entries.size(), 2u);
    EXPECT_EQ(load.entries[0], (BoardEntry{"Zoë", 1200}));

    EXPECT_TRUE(P::read_score(reply(200, P::score_answer(true))).accepted);
    EXPECT_FALSE(P::read_score(reply(200, P::score_answer(false))).accepted);
    EXPECT_EQ(P::read_name(reply(409, P::error_answer("That name is taken."))).error, "That name is taken.");
}

// The status alone decides whether there is an error: from 200 to 299 an unreadable body is just
// an empty board, and outside that range even a good list is ignored. Within a list, an item
// without a numeric score still counts as an entry with 0, even the bare 7. So the eight mixed
// items give 5 and six zeros, and only the -2 is left out.
TEST(LeaderboardAnswers, BoardLoadEveryShape) {
    struct Case {
        const char* what;
        LeaderboardReply reply;
        std::vector<int64_t> scores;
        std::string error;
    } cases[] = {
        {"object with entries",
         reply(200, R"({"entries":[{"name":"a","score":3},{"name":"b","score":9}]})"),
         {9, 3},
         ""},
        {"bare list", reply(200, R"([{"name":"a","score":3},{"name":"b","score":9}])"), {9, 3}, ""},
        {"object without entries", reply(200, R"({"board":"daily"})"), {}, ""},
        {"entries not a list", reply(200, R"({"entries":{"name":"a","score":3}})"), {}, ""},
        {"empty body", reply(200, ""), {}, ""},
        {"not JSON", reply(200, "<html>hello</html>"), {}, ""},
        {"JSON of another type", reply(200, "42"), {}, ""},
        {"broken UTF-8", reply(200, "[{\"name\":\"\xC3\",\"score\":3}]"), {}, ""},
        {"2xx other than 200", reply(204, "[]"), {}, ""},
        {"299", reply(299, R"([{"score":1}])"), {1}, ""},
        {"404", reply(404, R"([{"score":1}])"), {}, "Could not load today's leaderboard."},
        {"500", reply(500, ""), {}, "Could not load today's leaderboard."},
        {"300", reply(300, "[]"), {}, "Could not load today's leaderboard."},
        {"199", reply(199, "[]"), {}, "Could not load today's leaderboard."},
        {"no answer", no_answer(), {}, "Could not load today's leaderboard."},
        {"scores that are not numbers count as 0",
         reply(200,
               R"([{"score":"99"},{"score":5},"stray",{"score":null},{"score":true},7,{"name":"x"},{"score":-2}])"),
         {5, 0, 0, 0, 0, 0, 0},
         ""},
        {"real scores truncate", reply(200, R"([{"score":12.9},{"score":13.1},{"score":0.5}])"), {13, 12, 0}, ""},
    };
    for (const Case& c : cases) {
        const BoardLoad load = P::read_board(c.reply);
        EXPECT_EQ(scores_of(load.entries), c.scores) << c.what;
        EXPECT_EQ(load.error, c.error) << c.what;
    }
}

TEST(LeaderboardAnswers, BoardKeepsTheFiftyHighest) {
    json entries = json::array();
    // 37 and 60 share no factor, so the scores are 0 to 59, each once, in shuffled order: 0, 37,
    // 14, 51 and so on. The fifty highest are then exactly 59 down to 10.
    for (int i = 0; i < 60; ++i) entries.push_back({{"name", "p" + std::to_string(i)}, {"score", (i * 37) % 60}});
    const BoardLoad load = P::read_board(reply(200, json{{"entries", entries}}.dump()));
    ASSERT_EQ(load.entries.size(), 50u);
    std::vector<int64_t> expected;
    for (int64_t s = 59; s >= 10; --s) expected.push_back(s);
    EXPECT_EQ(scores_of(load.entries), expected);
    // Members the game does not read are passed over; a name that is not text reads as "".
    const BoardLoad extra = P::read_board(reply(200, R"([{"name":"a","score":1,"flag":"gb"},{"name":7,"score":2}])"));
    EXPECT_EQ(extra.entries, (std::vector<BoardEntry>{{"", 2}, {"a", 1}}));
}

TEST(LeaderboardAnswers, BoardLeavesOutScoresNoRunCanMakeAndReadsAHundredEntries) {
    const int64_t most = RunBounds::MAX_SCORE;
    // Written out as a number so that a change to the bound shows up here and has to be made on
    // purpose.
    EXPECT_EQ(most, 336000750000);
    // The two ends treat fractions differently: -0.5 is left out instead of becoming 0, which is
    // why one 0 is expected, while the largest score plus .5 is cut to the largest score and kept,
    // which is why that value appears twice.
    const std::string list = "[{\"score\":-1},{\"score\":-0.5},{\"score\":0},{\"score\":" + std::to_string(most) +
                             "},{\"score\":" + std::to_string(most + 1) + "},{\"score\":" + std::to_string(most) +
                             ".5},{\"score\":1e300},{\"score\":-1e300},{\"score\":9223372036854775807},"
                             "{\"score\":18446744073709551615},{\"score\":-9223372036854775808},{\"score\":17}]";
    EXPECT_EQ(scores_of(P::read_board(reply(200, list)).entries), (std::vector<int64_t>{most, most, 17, 0}));
    // Only the first hundred are read, whatever comes after.
    json entries = json::array();
    // Scores rise with position, so the first hundred entries hold 0 to 99 and the higher ones
    // come later. A front of 99 and a back of 50 prove that the cut to a hundred comes before
    // sorting and keeping fifty.
    for (int i = 0; i < 150; ++i) entries.push_back({{"name", "p" + std::to_string(i)}, {"score", i}});
    const BoardLoad load = P::read_board(reply(200, json{{"entries", entries}}.dump()));
    ASSERT_EQ(load.entries.size(), 50u);
    EXPECT_EQ(load.entries.front().score, 99);
    EXPECT_EQ(load.entries.back().score, 50);
}

TEST(LeaderboardAnswers, EntryMembersAreReadTolerantly) {
    EXPECT_EQ(P::entry_name(json{{"name", "Nova"}}), "Nova");
    EXPECT_EQ(P::entry_name(json{{"name", 5}}), "");
    EXPECT_EQ(P::entry_name(json("Nova")), "");
    // A value too large for int64_t is held at INT64_MAX instead of overflowing. That lies above
    // RunBounds::MAX_SCORE, which fits with read_board leaving such an entry out.
    EXPECT_EQ(P::entry_score(json{{"score", 1e300}}), INT64_MAX);
    EXPECT_EQ(P::entry_score(json::array()), 0);
}

// The two results are independent: success follows the status and accepted follows the body, where
// only a JSON true inside an object counts. A 500 can therefore report accepted without success,
// so a caller must look at both.
TEST(LeaderboardAnswers, ScoreSubmissionEveryShape) {
    struct Case {
        const char* what;
        LeaderboardReply reply;
        bool success;
        bool accepted;
    } cases[] = {
        {"new best", reply(200, R"({"accepted":true})"), true, true},
        {"better already there", reply(200, R"({"accepted":false})"), true, false},
        {"empty body", reply(200, ""), true, false},
        {"not JSON", reply(201, "ok"), true, false},
        {"object without accepted", reply(200, R"({"rank":3})"), true, false},
        {"list", reply(200, R"([true])"), true, false},
        {"accepted not a truth value", reply(200, R"({"accepted":1})"), true, false},
        {"accepted read whatever the status", reply(500, R"({"accepted":true})"), false, true},
        {"500", reply(500, ""), false, false},
        {"404", reply(404, "{}"), false, false},
        {"no answer", no_answer(), false, false},
    };
    for (const Case& c : cases) {
        const ScoreOutcome outcome = P::read_score(c.reply);
        EXPECT_EQ(outcome.success, c.success) << c.what;
        EXPECT_EQ(outcome.accepted, c.accepted) << c.what;
    }
}

// A 2xx status means saved, and its body is ignored. Otherwise a non-blank "error" text from the
// server is used first, even with a 503. Without one, the 400 and 409 cases blame the name, while
// a 500, a 503 or no answer blames the connection, so the player is not told to change a name
// nobody judged.
TEST(LeaderboardAnswers, NameSaveEveryShape) {
    const std::string refused = "Could not save that name. Please try another.";
    const std::string unreachable = "Could not reach the leaderboard to save that name. Please try again later.";
    struct Case {
        const char* what;
        LeaderboardReply reply;
        bool success;
        std::string error;
    } cases[] = {
        {"saved", reply(200, ""), true, ""},
        {"saved, body not read", reply(200, R"({"error":"ignored"})"), true, ""},
        {"taken, with the server's sentence", reply(409, R"({"error":"That name is already taken."})"), false,
         "That name is already taken."},
        {"taken, no body", reply(409, ""), false, refused},
        {"refused, body not JSON", reply(400, "nope"), false, refused},
        {"refused, error not text", reply(409, R"({"error":42})"), false, refused},
        {"refused, blank error", reply(409, R"({"error":"  "})"), false, refused},
        {"refused, bare list", reply(409, R"(["taken"])"), false, refused},
        // Nothing was said of the name: the leaderboard was out of reach, not the name taken.
        {"no answer", no_answer(), false, unreachable},
        {"server error", reply(500, ""), false, unreachable},
        {"server error, a page", reply(503, "<html>down</html>"), false, unreachable},
        {"server error with its sentence", reply(503, R"({"error":"Back in five minutes."})"), false,
         "Back in five minutes."},
    };
    for (const Case& c : cases) {
        const NameOutcome outcome = P::read_name(c.reply);
        EXPECT_EQ(outcome.success, c.success) << c.what;
        EXPECT_EQ(outcome.error, c.error) << c.what;
    }
}

// These results are made without any reply. Each must still look like a failure to code that
// handles real answers, and the texts keep a server that was never set up apart from a request
// that could not be started.
TEST(LeaderboardAnswers, ReportsWhenNothingWasSent) {
    EXPECT_EQ(P::board_not_configured().error, "Leaderboard server is not connected yet.");
    EXPECT_TRUE(P::board_not_configured().entries.empty());
    EXPECT_EQ(P::board_not_started().error, "Could not contact the leaderboard.");
    EXPECT_FALSE(P::score_not_sent().success);
    EXPECT_FALSE(P::score_not_sent().accepted);
    EXPECT_FALSE(P::name_not_sent().success);
    EXPECT_EQ(P::name_not_sent().error, "Could not contact the leaderboard. Try again when you are online.");
}

}  // namespace
}  // namespace glimdrop
