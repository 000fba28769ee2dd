// Hostile requests, each refused with a 4xx JSON error and nothing written, and the server up after.
#include "server_test_support.h"

namespace glimdrop::testing {
namespace {

using nlohmann::json;

// Sixteen lower-case hex digits, the form the bad-id cases depart from with 15 or 17 digits, upper
// case or a "g". The other cases keep this id, so the refusal has to come from what they alter.
const std::string ID = "0123456789abcdef";

// Builds an ordinary score body and then sets one member, so a case differs from a plain run in a
// single place. The value is JSON text, which lets a case choose the type: "500.5" sends a
// fraction and "[100]" a list. The member need not exist: "extra" is added beside the others. Text
// that is not JSON makes parse throw, so broken bodies in the table are written by hand.
std::string score_with(const std::string& member, const std::string& value, bool daily = true) {
    json body = json::parse(score_body(ID, "Hostile", 500, daily, 10, 100));
    // The value passes through nlohmann's number types before it is sent. 9223372036854775807
    // still fits an integer, while 18446744073709551616 is one past the unsigned 64-bit range and
    // goes out as a floating-point number.
    body[member] = json::parse(value);
    return body.dump();
}

// Writes the request as bytes, with nothing encoded or tidied on the way, so "/../" and "%20"
// reach the server as they stand. The length is counted from the body, so the framing is right and
// the refusal must be about the target or the content. Cases with wrong framing do not use this
// helper.
std::string raw_post(const std::string& target, const std::string& body) {
    return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// The status of a raw exchange's answer, 0 when there was none.
unsigned status_of(const std::string& answer) {
    // The prefix is 9 characters and the code the next 3, hence the least length of 12: "HTTP/1.1
    // 413 ..." gives substr(9, 3) = "413". An empty or cut answer gives 0, which matches no row of
    // the table.
    if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.size() < 12) return 0;
    return static_cast<unsigned>(std::stoi(answer.substr(9, 3)));
}

// One row of the table: a label for the failure message, the whole request and the exact status
// expected. The request is a full byte string and not a path and a body, because some rows are not
// valid HTTP at all.
struct Hostile {
    const char* what;
    std::string request;  // raw bytes
    unsigned status;
};

// Builds the table for one day. The status tells which check should stop a request: 404 when the
// path names no board, 400 when the path is good but the day, the body or the HTTP is not, 413
// when the body or the headers are too large. So "/daily/-1" is a 404, while a well-formed day 365
// days off is a 400.
std::vector<Hostile> hostile_requests(int64_t today) {
    // The choice of board matters for the run checks. 1000 words in a duration of 100 goes to the
    // normal board, because on the daily one the bound of 401 words would refuse it too and the
    // pace rule would go untested.
    const std::string daily = board_path("daily", today), normal = board_path("normal", today);
    // A profile body is just an id and a name, so most name cases go here, where no score, word
    // count or duration can be the cause of the refusal.
    const std::string profile = BASE + "/profile";
    std::vector<Hostile> table = {
        // Malformed JSON and the wrong shapes.
        {"not JSON", raw_post(daily, "score=500"), 400},
        {"cut short", raw_post(daily, R"({"player_id":"0123456789abcdef","name":)"), 400},
        {"empty body", raw_post(daily, ""), 400},
        {"a list", raw_post(daily, "[" + score_body(ID, "Hostile", 500, true) + "]"), 400},
        {"a bare number", raw_post(daily, "500"), 400},
        {"null", raw_post(profile, "null"), 400},
        {"trailing garbage", raw_post(daily, score_body(ID, "Hostile", 500, true) + "}"), 400},
        // Wrong types.
        {"score as text", raw_post(daily, score_with("score", R"("500")")), 400},
        {"score with a fraction", raw_post(daily, score_with("score", "500.5")), 400},
        {"score true", raw_post(daily, score_with("score", "true")), 400},
        {"words null", raw_post(daily, score_with("words", "null")), 400},
        {"duration a list", raw_post(daily, score_with("duration", "[100]")), 400},
        {"name a number", raw_post(daily, score_with("name", "42")), 400},
        {"featured_found as text", raw_post(daily, score_with("featured_found", R"("yes")")), 400},
        {"featured_found 1", raw_post(daily, score_with("featured_found", "1")), 400},
        {"daily without featured_found", raw_post(daily, score_body(ID, "Hostile", 500, false, 10, 100)), 400},
        {"missing score",
         raw_post(normal, R"({"player_id":"0123456789abcdef","name":"Hostile","words":1,"duration":9})"), 400},
        {"name save without a name", raw_post(profile, R"({"player_id":"0123456789abcdef"})"), 400},
        // Bad ids.
        {"id of 15 digits", raw_post(daily, score_with("player_id", R"("0123456789abcde")")), 400},
        {"id of 17 digits", raw_post(daily, score_with("player_id", R"("0123456789abcdef0")")), 400},
        {"id in upper case", raw_post(daily, score_with("player_id", R"("0123456789ABCDEF")")), 400},
        {"id not hexadecimal", raw_post(daily, score_with("player_id", R"("0123456789abcdeg")")), 400},
        {"id as a number", raw_post(daily, score_with("player_id", "1234567890123456")), 400},
        {"id with SQL", raw_post(profile, R"({"player_id":"' OR '1'='1' --","name":"Hostile"})"), 400},
        {"id with a NUL", raw_post(profile, R"({"player_id":"0123456789abcde\u0000","name":"Hostile"})"), 400},
        // Names with control, invisible and ill-formed characters, and the wrong lengths.
        {"name with a bell", raw_post(profile, name_body(ID, "Hos\x07tile")), 400},
        {"name with a NUL", raw_post(profile, R"({"player_id":"0123456789abcdef","name":"Hos\u0000tile"})"), 400},
        {"name with a zero-width space", raw_post(profile, name_body(ID, "Hos\xe2\x80\x8btile")), 400},
        {"name with a right-to-left override", raw_post(profile, name_body(ID, "\xe2\x80\xaeHostile")), 400},
        {"name with a newline", raw_post(daily, score_with("name", R"("Hos\ntile")")), 400},
        {"name not UTF-8", raw_post(profile, "{\"player_id\":\"0123456789abcdef\",\"name\":\"Hos\xfftile\"}"), 400},
        {"name with an overlong byte pair",
         raw_post(profile, "{\"player_id\":\"0123456789abcdef\",\"name\":\"Hos\xc0\xaftile\"}"), 400},
        {"name with a lone surrogate", raw_post(profile, R"({"player_id":"0123456789abcdef","name":"Hos\ud800tile"})"),
         400},
        {"name of one character", raw_post(profile, name_body(ID, "H")), 400},
        {"name of spaces", raw_post(daily, score_with("name", R"("     ")")), 400},
        {"name of 21 characters", raw_post(profile, name_body(ID, std::string(21, 'H'))), 400},
        {"name in the stand-in form", raw_post(profile, name_body(ID, "Player beef")), 400},
        // Days far off, in paths that are not days, and SQL in paths.
        {"a day far ahead", raw_post(board_path("daily", today + 365), score_body(ID, "Hostile", 500, true)), 400},
        {"a day long past", raw_post(board_path("normal", today - 365), score_body(ID, "Hostile", 500, false)), 400},
        {"two days ago", raw_post(board_path("normal", today - 2), score_body(ID, "Hostile", 500, false)), 400},
        {"a negative day", raw_post(BASE + "/daily/-1", score_body(ID, "Hostile", 500, true)), 404},
        {"a day of 30 digits", raw_post(BASE + "/daily/" + std::string(30, '9'), score_body(ID, "Hostile", 500, true)),
         404},
        {"a day with a leading zero",
         raw_post(BASE + "/daily/0" + std::to_string(today), score_body(ID, "Hostile", 500, true)), 404},
        {"SQL after the day", raw_post(daily + ";DROP%20TABLE%20scores", score_body(ID, "Hostile", 500, true)), 404},
        {"SQL as the day", raw_post(BASE + "/daily/1%27%20OR%20%271%27=%271", score_body(ID, "Hostile", 500, true)),
         404},
        {"SQL as the board",
         raw_post(BASE + "/scores;--/" + std::to_string(today), score_body(ID, "Hostile", 500, true)), 404},
        {"a climb out of the base",
         raw_post(BASE + "/../daily/" + std::to_string(today), score_body(ID, "Hostile", 500, true)), 404},
        // Negative and absurd scores.
        {"a negative score", raw_post(daily, score_with("score", "-500")), 400},
        {"negative words", raw_post(daily, score_with("words", "-1")), 400},
        {"a negative duration", raw_post(normal, score_with("duration", "-100", false)), 400},
        {"the largest score", raw_post(daily, score_with("score", "9223372036854775807")), 400},
        {"beyond 64 bits", raw_post(daily, score_with("score", "18446744073709551616")), 400},
        {"a score of 1e300", raw_post(daily, score_with("score", "1e300")), 400},
        {"more points than words make", raw_post(daily, score_with("score", "2500001")), 400},
        {"more words than time allows", raw_post(normal, score_with("words", "1000", false)), 400},
        {"a run of a month", raw_post(normal, score_with("duration", "2678400", false)), 400},
        // Huge and deep bodies, and what is not HTTP.
        {"a body over 4 KiB", raw_post(daily, score_with("name", "\"" + std::string(5000, 'H') + "\"")), 413},
        {"a declared length of a gigabyte",
         "POST " + daily + " HTTP/1.1\r\nHost: x\r\nContent-Length: 1000000000\r\n\r\n{", 413},
        {"deep nesting", raw_post(daily, "{\"a\":" + std::string(1500, '[') + std::string(1500, ']') + "}"), 400},
        {"deep nesting beside the members", raw_post(daily, score_with("extra", "[[[[[[[[1]]]]]]]]")), 400},
        {"a flood of headers",
         "GET " + daily + " HTTP/1.1\r\nHost: x\r\nX-Junk: " + std::string(20000, 'j') + "\r\n\r\n", 413},
        {"not HTTP", "HELLO THERE\r\n\r\n", 400},
        {"a bad chunk", "POST " + daily + " HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
    };
    // The daily board's own bound: its clock holds at most 401 words, whatever the duration says.
    json many_words = json::parse(score_body(ID, "Hostile", 500, true, 500, 5000));
    // 500 words in 5000 is the same pace as the 10 in 100 of the other bodies, so it is the word
    // count, above 401, that stands out here.
    table.push_back({"a daily run of 500 words", raw_post(daily, many_words.dump()), 400});
    return table;
}

// Adds nothing to EachStore but a suite name. GetParam() is the store to run on, and each test
// starts its own server with it.
class HostileRequests : public EachStore {};

// Takes a picture of twelve boards (two kinds, six days), sends the whole table, then takes the
// same picture again. A wrong status is reported and the loop goes on; an answer without a header
// end, or a server that no longer answers, stops the test.
TEST_P(HostileRequests, EachIsRefusedWithNothingWrittenAndTheServerStaysUp) {
    ServerUnderTest server(GetParam());
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    TestClient client(server.port());
    // Read once, so that the table, the boards filled beforehand and both pictures name the same
    // days even if midnight UTC passes during the run.
    const int64_t today = utc_today();
    // Something on the boards beforehand, to see that nothing changes.
    ASSERT_EQ(client.post(board_path("daily", today), score_body(player_id(7), "Keeper", 900, true)).status, 200u);
    // With empty boards, a request that deleted rows would leave both pictures alike. The two
    // scores differ, 900 and 800, so a mix-up between the boards would show as well.
    ASSERT_EQ(client.post(board_path("normal", today), score_body(player_id(7), "Keeper", 800, false)).status, 200u);
    std::vector<std::string> before;
    // The days the table aims at (365 either way, two days ago and today) and the neighbours of
    // today, in case a refused score landed one day off.
    const std::vector<int64_t> days = {today - 365, today - 2, today - 1, today, today + 1, today + 365};
    for (const char* kind : {"daily", "normal"}) {
        for (int64_t day : days) before.push_back(client.get(board_path(kind, day)).body);
    }

    for (const Hostile& h : hostile_requests(today)) {
        // Each request goes out apart from the client's own connection, so a request that breaks
        // its connection does not disturb the health check below.
        const std::string answer = raw_exchange(server.port(), h.request);
        EXPECT_EQ(status_of(answer), h.status) << h.what << "\n" << answer.substr(0, 300);
        const size_t body = answer.find("\r\n\r\n");
        ASSERT_NE(body, std::string::npos) << h.what;
        // With exceptions off, a body that is not JSON gives a discarded value, and the failure is
        // reported with the name of its case. is_object() has to be asked first, because [] with a
        // key throws on a value that is no object.
        const json error = json::parse(answer.substr(body + 4), nullptr, false);
        EXPECT_TRUE(error.is_object() && error["error"].is_string()) << h.what << ": " << answer.substr(body + 4);
        // Asked after each row, so the message names the request that brought the server down.
        // Going on would only repeat the same failure for the rows that follow.
        ASSERT_EQ(client.get("/health").status, 200u) << "down after " << h.what;
    }

    // Must be filled in the same order as the first picture, since the two lists are compared
    // place by place.
    std::vector<std::string> after;
    for (const char* kind : {"daily", "normal"}) {
        for (int64_t day : days) after.push_back(client.get(board_path(kind, day)).body);
    }
    // Compares the answers as text, so a changed score, name or order shows. This relies on a
    // board giving the same text for the same contents.
    EXPECT_EQ(after, before);
    // No refused request claimed its name: it is still free.
    EXPECT_EQ(client.post(BASE + "/profile", name_body(player_id(8), "Hostile")).status, 200u);
    EXPECT_TRUE(server.process().running());
}

// These names are allowed, so the test is that they come back letter for letter. Between them they
// try quotes and comments, printf conversions, and the parameter marks of PostgreSQL ($1) and
// SQLite (?1).
TEST_P(HostileRequests, SqlInANameIsKeptAsTextAndHarmsNothing) {
    ServerUnderTest server(GetParam());
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    TestClient client(server.port());
    const std::vector<std::string> names = {"'; DROP TABLE scores--", "x' OR '1'='1", "Bobby\"); --", "%s%n%x",
                                            "$1 $2 ?1 ?"};
    for (size_t i = 0; i < names.size(); ++i) {
        // A name holds at most 20 characters. The first one has 22 and is sent as "'; DROP TABLE
        // scores"; the others are short enough to stay whole.
        const std::string name = names[i].substr(0, 20);
        // The index gives each name its own player and its own score, 100 to 104, so no entry
        // replaces another and the order on the board is known.
        EXPECT_EQ(client.post(board_path("normal", utc_today()), score_body(player_id(i), name, 100 + i, false)).status,
                  200u)
            << name;
    }
    const json entries = client.get(board_path("normal", utc_today())).json()["entries"];
    // Stops here on a wrong count, since the loop below indexes by it. The count is exact because
    // this test's server begins with an empty board.
    ASSERT_EQ(entries.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        // The board lists the best score first, the reverse of the order of posting: entries[0] is
        // names[4] with 104, and entries[4] is names[0] with 100.
        EXPECT_EQ(entries[names.size() - 1 - i]["name"], names[i].substr(0, 20));
    }
}

// A TEST_P body runs only through an instantiation. Both stores are listed because each has its
// own SQL to keep apart from the text.
INSTANTIATE_TEST_SUITE_P(Stores, HostileRequests, ::testing::Values("sqlite", "postgres"), store_name);

}  // namespace
}  // namespace glimdrop::testing
