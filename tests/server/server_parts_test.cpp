// The server's parts without a network: names, run bounds, options, the write limit, the log.
#include <gtest/gtest.h>

#include "access_log.h"
#include "board_cache.h"
#include "network/leaderboard_protocol.h"
#include "payload_check.h"
#include "player_key.h"
#include "player_name.h"
#include "server_options.h"
#include "write_limiter.h"

namespace glimdrop {
namespace {

// The cases fix the length at 2 to 20 characters, counted after trimming and in code points:
// twenty two-byte letters pass, twenty-one ASCII letters do not.
TEST(PlayerNameCheck, TrimsCountsCharactersAndRefusesControlAndFormatCharacters) {
    struct Case {
        const char* text;
        bool valid;
        // Null means the displayed form is not compared; for refused names this field is not
        // looked at.
        const char* display;
    } cases[] = {
        {"MrNinja", true, "MrNinja"},
        {"  Mr Ninja \t", true, "Mr Ninja"},
        {"\xe3\x80\x80Zo\xe3\x80\x80", true, "Zo"},  // ideographic spaces trim too
        {"Jo", true, "Jo"},
        {"J", false, ""},
        {"   ", false, ""},
        {"", false, ""},
        {"abcdefghijklmnopqrst", true, "abcdefghijklmnopqrst"},
        {"abcdefghijklmnopqrstu", false, ""},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         true, nullptr},                                      // 20 accented letters: characters, not bytes
        {"Mr\x07Ninja", false, ""},                           // bell (Cc)
        {"Mr\xe2\x80\x8bNinja", false, ""},                   // zero-width space (Cf)
        {"\xe2\x80\xaeNinja", false, ""},                     // right-to-left override (Cf)
        {"\xef\xbb\xbfNinja", false, ""},                     // byte order mark (Cf)
        {"Mr\xc2\xadNinja", false, ""},                       // soft hyphen (Cf)
        {"Mr\xffNinja", false, ""},                           // not UTF-8
        {"Mr\xc0\xafNinja", false, ""},                       // an overlong slash
        {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80", true, nullptr},  // two pictographs
    };
    for (const Case& c : cases) {
        const PlayerName name = PlayerName::check(c.text);
        EXPECT_EQ(name.valid, c.valid) << c.text;
        if (c.valid && c.display) {
            EXPECT_EQ(name.display, c.display);
        }
        if (!c.valid) {
            // A refusal must come with a reason.
            EXPECT_FALSE(name.error.empty());
        }
    }
}

// The key is what two spellings of one name share; the displayed form keeps the player's own. Each
// check here compares keys or the reserved flag.
TEST(PlayerNameCheck, FoldsCompatibilityFormsAndCaseToOneKey) {
    const std::string key = PlayerName::check("MrNinja").key;
    // After the two ASCII spellings come a name wholly in full-width letters and one that mixes
    // full-width with plain.
    for (const char* same :
         {"MRNINJA", "mrninja", "\xef\xbd\x8d\xef\xbd\x92\xef\xbd\x8e\xef\xbd\x89\xef\xbd\x8e\xef\xbd\x8a\xef\xbd\x81",
          "\xef\xbc\xad\xef\xbd\x92Ninja"}) {
        EXPECT_EQ(PlayerName::check(same).key, key) << same;
    }
    // Sharp s folds to "ss", which simple lower-casing would not do. The literal is split because
    // "\x9fe" would be read as one hex escape, swallowing the e.
    EXPECT_EQ(PlayerName::check("Stra\xc3\x9f"
                                "e")
                  .key,
              PlayerName::check("STRASSE").key);
    // The first name starts with the single fi ligature, which has to come apart into f and i.
    EXPECT_EQ(PlayerName::check("\xef\xac\x81nn").key, PlayerName::check("FINN").key);
    EXPECT_EQ(PlayerName::check("Caf\xc3\xa9").key, PlayerName::check("Cafe\xcc\x81").key);  // composed or not
    EXPECT_NE(PlayerName::check("MrNinja").key, PlayerName::check("MrNinja2").key);
    // The stand-in form is kept back, in any case and width.
    EXPECT_TRUE(PlayerName::check("Player 1a2b").reserved);
    EXPECT_TRUE(PlayerName::check("PLAYER 1A2B").reserved);
    EXPECT_TRUE(PlayerName::check("Player 1a2bc").reserved);  // stand-ins grow while they repeat
    // The reserved form is "Player " followed by hex digits alone; the g takes this name out of
    // it, although its first four characters fit.
    EXPECT_FALSE(PlayerName::check("Player 1a2bg").reserved);
    EXPECT_FALSE(PlayerName::check("Player One").reserved);
}

TEST(PlayerNameCheck, TheStandInShowsFourCharactersOfTheHashNeverOfTheId) {
    const std::string id = "0123456789abcdef";
    const std::string key = player_key(id);
    EXPECT_EQ(key.size(), 64u);
    // The same id has to give the same key on each call, while the next line changes only the last
    // character and expects another key.
    EXPECT_EQ(key, player_key(id));
    EXPECT_NE(key, player_key("0123456789abcdee"));
    const std::string stand_in = stand_in_name(key);
    EXPECT_EQ(stand_in, "Player " + key.substr(0, 4));
    EXPECT_TRUE(PlayerName::check(stand_in).reserved);
    // The seven characters skipped are "Player ", leaving the four taken from the key.
    EXPECT_EQ(id.find(stand_in.substr(7)), std::string::npos);
}

// The word limit follows 1 + (duration + 1) / 0.45: at 0 s that is 3.2, so 3 words pass and 4 do
// not. At 300 s it would be about 669, so the daily run with 402 words is refused by a separate
// cap, and the normal run with the same numbers passes. The INT64_MAX rows need a check that does
// not overflow on the way to its refusal.
TEST(RunBoundsCheck, RefusesWhatNoRunCanHold) {
    struct Case {
        int64_t score, words, duration;
        bool daily;
        bool valid;
    } cases[] = {
        {0, 0, 0, false, true},
        {55, 1, 0, false, true},
        {2500, 40, 170, true, true},
        {-1, 1, 10, false, false},
        {10, -1, 10, false, false},
        {10, 1, -1, false, false},
        {100, 3, 0, false, true},  // one at once and two more within the first second
        {100, 4, 0, false, false},
        {100, 45, 20, false, true},  // 1 + 21 / 0.45 = 47.6
        {100, 48, 20, false, false},
        {250000, 1, 10, false, true},  // the most one word can make, and a little more
        {250001, 1, 10, false, false},
        {100, 0, 100, false, false},  // points need words
        {1000, 401, 300, true, true},
        {1000, 402, 300, true, false},  // the daily clock holds no more
        {1000, 402, 300, false, true},
        {1000, 10, 7 * 24 * 3600, false, true},
        {1000, 10, 7 * 24 * 3600 + 1, false, false},
        {INT64_MAX, INT64_MAX, INT64_MAX, false, false},
        {INT64_MAX, 1000, 1000, false, false},
    };
    for (const Case& c : cases) {
        ScorePayload p{"0123456789abcdef", "Alpha", c.score, c.words, c.duration, std::nullopt, std::nullopt};
        // Both optional fields start empty; featured_found is filled in for daily runs only, so
        // the payload matches the board it is checked for.
        if (c.daily) p.featured_found = false;
        std::string error;
        EXPECT_EQ(check_run_bounds(p, c.daily, error), c.valid) << c.score << " " << c.words << " " << c.duration;
        // The error starts empty for each case, so it must be written on a refusal and left alone
        // on success.
        EXPECT_EQ(error.empty(), c.valid);
    }
}

TEST(JsonBodyCheck, TakesOneShallowObjectOfWellFormedJson) {
    struct Case {
        std::string body;
        bool valid;
    } cases[] = {
        {R"({"player_id":"0123456789abcdef"})", true},
        {R"({"a":{"b":[1,2]}})", true},
        {"", false},
        {"[]", false},
        {"\"text\"", false},
        {"null", false},
        {"{", false},
        {R"({"a":1,})", false},
        {std::string("{\"name\":\"\xff\"}"), false},
        {R"({"name":"\ud800"})", false},
        {"{\"a\":" + std::string(2000, '[') + std::string(2000, ']') + "}", false},
        {R"({"a":[[[[[1]]]]]})", false},
    };
    for (const Case& c : cases) {
        std::string error;
        // The deepest body is some 4000 characters long, so a failure prints only its first 40.
        EXPECT_EQ(check_json_object(c.body, error), c.valid) << c.body.substr(0, 40);
        EXPECT_EQ(error.empty(), c.valid);
    }
}

// Most numeric options are tried at an edge and one step past it, such as 256 and 257 store
// threads. A certificate needs its key, and an address off loopback passes only with both.
TEST(ServerOptionsParse, DefaultsBoundsAndThePlainHttpRule) {
    ServerOptions o;
    bool help = false;
    std::string error;
    // No arguments at all is a valid command line and leaves the defaults checked below.
    ASSERT_TRUE(ServerOptions::parse({}, o, help, error));
    EXPECT_EQ(o.host, "127.0.0.1");
    EXPECT_EQ(o.port, 8787);
    EXPECT_EQ(o.base_path, "/glimdrop-leaderboard");
    EXPECT_EQ(o.write_limit, 30);
    EXPECT_EQ(o.store_timeout_ms, 5000);
    EXPECT_EQ(o.max_connections, 10000);
    struct Case {
        std::vector<std::string> args;
        bool ok;
    } cases[] = {
        {{"--listen", "127.0.0.1:9000"}, true},
        {{"--listen", "[::1]:9000"}, true},
        {{"--listen", "localhost:0"}, true},
        {{"--listen", "0.0.0.0:9000"}, false},  // plain HTTP off loopback
        {{"--listen", "192.0.2.1:443", "--tls-cert", "c.pem", "--tls-key", "k.pem"}, true},
        {{"--listen", "127.0.0.1:65536"}, false},
        {{"--listen", "127.0.0.1"}, false},
        {{"--listen", "example.org:80"}, false},
        {{"--tls-cert", "c.pem"}, false},
        {{"--store", "sqlite:/tmp/x.sqlite3"}, true},
        {{"--store", "postgresql://u@127.0.0.1:5432/db"}, true},
        {{"--store", "mysql://x"}, false},
        {{"--store", "sqlite:"}, false},
        {{"--base-path", "/boards/"}, true},
        {{"--base-path", "boards"}, false},
        {{"--base-path", "/"}, false},
        {{"--write-limit", "0"}, true},
        {{"--write-limit", "100000"}, true},
        {{"--write-limit", "100001"}, false},
        {{"--write-limit", "-1"}, false},
        {{"--write-limit", "ten"}, false},
        {{"--trust-proxy", "127.0.0.1"}, true},
        {{"--metrics-listen", "9187"}, true},
        {{"--metrics-listen", "10.0.0.5:9187"}, true},  // a private network: metrics carry no ids
        {{"--metrics-listen", "prometheus:9187"}, false},
        {{"--metrics-listen", "70000"}, false},
        {{"--keep-days", "0"}, true},
        {{"--keep-days", "400"}, true},
        {{"--keep-days", "-1"}, false},
        {{"--keep-days", "a year"}, false},
        {{"--trust-proxy", "proxy.local"}, false},
        {{"--threads", "0"}, false},
        {{"--threads", "64"}, true},
        {{"--store-threads", "256"}, true},
        {{"--store-threads", "257"}, false},
        {{"--read-threads", "1"}, true},
        {{"--read-threads", "0"}, false},
        {{"--read-threads", "257"}, false},
        {{"--board-cache-ms", "60001"}, false},
        {{"--store-timeout-ms", "100"}, true},
        {{"--max-connections", "1"}, true},
        {{"--max-connections", "0"}, false},
        {{"--store-timeout-ms", "99"}, false},
        {{"--store-timeout-ms", "600001"}, false},
        {{"--threads"}, false},
        {{"--colour", "blue"}, false},
    };
    for (const Case& c : cases) {
        // Fresh options for each case, so that no setting carries over from the one before.
        ServerOptions options;
        std::string why;
        EXPECT_EQ(ServerOptions::parse(c.args, options, help, why), c.ok) << c.args[0] << " " << why;
        EXPECT_EQ(why.empty(), c.ok) << why;
    }
    ServerOptions trimmed;
    // The trailing slash is dropped, so "/boards/" and "/boards" name the same base path.
    ASSERT_TRUE(ServerOptions::parse({"--base-path", "/boards/"}, trimmed, help, error));
    EXPECT_EQ(trimmed.base_path, "/boards");
    ServerOptions watched;
    // A bare port puts the metrics on loopback; another host has to be written out.
    ASSERT_TRUE(ServerOptions::parse({"--metrics-listen", "9187"}, watched, help, error));
    EXPECT_TRUE(watched.metrics);
    EXPECT_EQ(watched.metrics_host, "127.0.0.1");
    EXPECT_EQ(watched.metrics_port, 9187);
    // `o` was parsed from no arguments, so metrics are off unless asked for.
    EXPECT_FALSE(o.metrics);
    EXPECT_EQ(o.keep_days, 400);
    // An option added to the parser belongs in this list too, so that the help text is held to
    // naming it.
    for (const char* option :
         {"--listen", "--store", "--base-path", "--tls-cert", "--tls-key", "--write-limit", "--trust-proxy",
          "--threads", "--store-threads", "--read-threads", "--board-cache-ms", "--store-timeout-ms", "--max-connections",
          "--metrics-listen", "--keep-days", "--require-replay", "--verifier-threads", "--replay-budget-ms",
          "--word-list", "--help"}) {
        EXPECT_NE(ServerOptions::usage().find(option), std::string::npos) << option;
    }
}

// Time is passed in, so the test needs no sleeping. A limit of 3 a minute gives a burst of 3, then
// one write back every 60 / 3 = 20 s.
TEST(WriteLimiterBucket, AllowsNAMinutePerAddressAndRefillsWithTime) {
    WriteLimiter limiter(3);
    const auto t0 = WriteLimiter::Clock::time_point{} + std::chrono::hours(1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("192.0.2.1", t0));
    EXPECT_FALSE(limiter.allow("192.0.2.1", t0));
    EXPECT_TRUE(limiter.allow("192.0.2.2", t0));  // another address has its own
    // This refused try must not push the refill back: the write one second later is still allowed.
    EXPECT_FALSE(limiter.allow("192.0.2.1", t0 + std::chrono::seconds(19)));
    EXPECT_TRUE(limiter.allow("192.0.2.1", t0 + std::chrono::seconds(20)));  // one back every 20 s
    // The write regained at 20 s is spent, and one second more earns only a twentieth of the next.
    EXPECT_FALSE(limiter.allow("192.0.2.1", t0 + std::chrono::seconds(21)));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("192.0.2.1", t0 + std::chrono::minutes(5)));
    // A limit of 0 turns limiting off rather than refusing every write.
    WriteLimiter off(0);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(off.allow("192.0.2.1", t0));
}

// Entries are kept by board and day. A put carries the stamp taken before its data was read, which
// lets the cache turn away data that a write has since overtaken.
TEST(BoardCacheEntries, LastTheirAgeAndGoAtOnceWhenAWriteChangesThem) {
    using namespace std::chrono_literals;
    BoardCache cache(1000ms);
    const auto t0 = BoardCache::Clock::time_point{} + 1h;
    cache.put(Board::DAILY, 7, "seven", cache.stamp(), t0);
    cache.put(Board::DAILY, 8, "eight", cache.stamp(), t0);
    EXPECT_EQ(cache.get(Board::DAILY, 7, t0 + 999ms), "seven");
    // An entry is served while its age is below the limit: 999 ms is a hit, 1000 ms a miss.
    EXPECT_EQ(cache.get(Board::DAILY, 7, t0 + 1000ms), std::nullopt);
    // The same day on the other board is a separate entry.
    EXPECT_EQ(cache.get(Board::NORMAL, 7, t0), std::nullopt);
    cache.changed(Board::DAILY, 7);
    EXPECT_EQ(cache.get(Board::DAILY, 7, t0), std::nullopt);
    // Only the changed day goes; its neighbour on the same board stays.
    EXPECT_EQ(cache.get(Board::DAILY, 8, t0), "eight");
    cache.changed_all();
    EXPECT_EQ(cache.get(Board::DAILY, 8, t0), std::nullopt);
    // A read that began before a write does not put its older board back.
    const uint64_t before = cache.stamp();
    // The change is to another board and day, yet the put below is still refused: the stamp covers
    // the whole cache, so a reader may lose a good entry but does not store an old one.
    cache.changed(Board::NORMAL, 3);
    cache.put(Board::DAILY, 8, "stale", before, t0);
    EXPECT_EQ(cache.get(Board::DAILY, 8, t0), std::nullopt);
    // An age of 0 keeps nothing, not even for a get at the very moment of the put.
    BoardCache off(0ms);
    off.put(Board::DAILY, 7, "seven", off.stamp(), t0);
    EXPECT_EQ(off.get(Board::DAILY, 7, t0), std::nullopt);
}

// The version comes as two digits in one number, 11 for HTTP/1.1, and the time as Unix seconds
// written in UTC: 1767083700 is 30900 s into its day, hence 08:35:00.
TEST(AccessLogLine, IsCommonLogFormatAndCannotBeForged) {
    EXPECT_EQ(AccessLog::line("127.0.0.1", "GET", "/glimdrop-leaderboard/daily/20000", 11, 200, 42, 1767083700),
              "127.0.0.1 - - [30/Dec/2025:08:35:00 +0000] \"GET /glimdrop-leaderboard/daily/20000 HTTP/1.1\" 200 42\n");
    // The quote, carriage return and line feed come out as \x22, \x0d and \x0a, so a request
    // target can neither close the quoted field nor start a line of its own.
    EXPECT_EQ(AccessLog::line("::1", "GET", "/a\"b\r\nfake", 10, 404, 7, 0),
              "::1 - - [01/Jan/1970:00:00:00 +0000] \"GET /a\\x22b\\x0d\\x0afake HTTP/1.0\" 404 7\n");
    // With no method or target, as for a request that could not be parsed, a single dash stands
    // for the whole request and the version is left out.
    EXPECT_EQ(AccessLog::line("127.0.0.1", "", "", 11, 400, 9, 0),
              "127.0.0.1 - - [01/Jan/1970:00:00:00 +0000] \"-\" 400 9\n");
}

}  // namespace
}  // namespace glimdrop
