// The game's leaderboard client fetching a board place's run log (GET /replay/...) over plain
// HTTP on loopback: from the real server, the run it replayed and kept and places without one;
// from a small server that misbehaves, an answer past the bound, one that is no run log and one
// that never comes. Every fetch ends in one outcome, and none hangs.
#include <chrono>
#include <memory>

#include "network/base64.h"
#include "network/leaderboard_service.h"
#include "platform/qt_http_transport.h"
#include "replay/run_log_reader.h"
#include "replay/run_log_writer.h"
#include "run_maker.h"
#include "server_test_support.h"
#include "test_client.h"
#include "test_http_server.h"
#include "wait_until.h"

namespace glimdrop::testing {
namespace {

using P = LeaderboardProtocol;
using namespace std::chrono_literals;

// The client as the game has it, and every run log fetch's outcome.
struct Fetcher {
    // Declared before the service, which is given its address, so that it is destroyed after it.
    QtHttpTransport transport;
    LeaderboardService service;
    // Outcomes are added and never cleared, so the size counts all that this Fetcher has heard,
    // across fetches.
    std::vector<ReplayLoad> loads;

    // The address is passed as a function. The lambda holds its own copy of the text, since the
    // parameter is gone once the constructor returns.
    explicit Fetcher(const std::string& url) { service.attach(&transport, [url] { return url; }); }
    void fetch(Board board, int64_t day, int64_t rank) {
        // The callback holds this, so the Fetcher must stay where it is for as long as a fetch can
        // still report.
        service.load_replay(board, day, rank, [this](const ReplayLoad& load) { loads.push_back(load); });
    }
    // Fetches and waits for the outcome.
    ReplayLoad fetched(Board board, int64_t day, int64_t rank) {
        // Counted before the fetch starts, because some outcomes are reported inside the call
        // itself and would otherwise be missed.
        const size_t before = loads.size();
        fetch(board, day, rank);
        EXPECT_TRUE(wait_until([this, before] { return loads.size() > before; }, 30000));
        EXPECT_EQ(loads.size(), before + 1);
        // When the wait runs out on the first fetch there is nothing to return, and back() on an
        // empty vector is undefined, so an empty load stands in.
        return loads.empty() ? ReplayLoad{} : loads.back();
    }
};

TEST(ReplayDownload, TheRealServersKeptRunComesBackWholeAndAPlaceWithoutOneIsGone) {
    const int64_t today = utc_today();
    RunMaker maker;
    const RunLog log = maker.daily(today, 5);
    // A run without words would make the comparisons below prove little.
    ASSERT_GT(log.result.words, 0);
    // The option lets a score without a run log be accepted, which the second post depends on.
    ServerUnderTest server("sqlite", {"--require-replay", "no"});
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    TestClient poster(server.port());
    // The figures come from the run's own result, so what is claimed agrees with what the server
    // finds on replaying the log.
    ScorePayload payload{player_id(1), "Nova Fox", log.result.score, log.result.words, log.result.duration_seconds,
                         log.result.featured_found, Base64::encode(RunLogWriter::encode(log))};
    ASSERT_EQ(poster.post(board_path("daily", today), P::score_body(payload)).status, 200u);
    // A plain score below it: on the board, with no run to watch.
    ASSERT_EQ(poster.post(board_path("daily", today), score_body(player_id(2), "Quill", 5, true, 1, 170)).status, 200u);

    Fetcher game("http://127.0.0.1:" + std::to_string(server.port()) + BASE);
    const ReplayLoad best = game.fetched(Board::DAILY, today, 1);
    ASSERT_EQ(best.error, "");
    EXPECT_EQ(best.name, "Nova Fox");
    EXPECT_EQ(best.score, log.result.score);
    // The bytes have gone through Base64 and JSON in both directions and must come back identical;
    // reading them then has to give a log equal to the one that was played.
    EXPECT_EQ(best.log, RunLogWriter::encode(log));
    const RunLogReader::Reading reading = RunLogReader::read(best.log);
    ASSERT_TRUE(reading.log) << reading.error;
    EXPECT_EQ(*reading.log, log);

    // The plain score's place, a place past the board's end, the other board, another day.
    for (const auto& [board, day, rank] : {std::tuple(Board::DAILY, today, int64_t(2)), std::tuple(Board::DAILY, today, int64_t(3)),
                                          std::tuple(Board::NORMAL, today, int64_t(1)),
                                          std::tuple(Board::DAILY, today - 1, int64_t(1))}) {
        // The board's holes are told as one outcome: a score with no run, a rank that does not
        // exist and a board without entries all give the same text and no bytes.
        const ReplayLoad gone = game.fetched(board, day, rank);
        // The variable board does not get in the way of board::name, because a name before :: is
        // looked up only among namespaces, types and templates.
        EXPECT_EQ(gone.error, P::REPLAY_GONE_TEXT) << board::name(board) << " " << day << " " << rank;
        EXPECT_TRUE(gone.log.empty());
    }
    EXPECT_FALSE(game.service.is_busy());
}

TEST(ReplayDownload, AMisbehavingServerGivesAnErrorNeverABadLog) {
    TestHttpServer server;
    ASSERT_TRUE(server.start());
    Fetcher game(server.base_url().toStdString());
    const std::string bytes = RunLogWriter::encode(RunLog{});
    // This is no run log, yet it is expected to come through without an error: the service checks
    // the size and the encoding and leaves the contents to RunLogReader. Together with the next
    // string it pins the limit to the byte.
    const std::string at_bound(size_t(P::MAX_REPLAY_BYTES), 'x');
    const std::string past_bound(size_t(P::MAX_REPLAY_BYTES) + 1, 'x');
    auto answer_of = [](const std::string& log) {
        return QByteArray::fromStdString(P::replay_answer("Ada", 900, log));
    };
    // Set by name, as it is the only case that needs this member.
    TestHttpServer::Answer endless;
    endless.endless = true;
    struct Case {
        const char* what;
        TestHttpServer::Answer answer;
        std::string error;  // "" when the bytes come through
        // Empty unless a case sets it, so every failing case also checks that no bytes are handed
        // over with the error.
        std::string log = {};
    };
    // The overlong Base64 is sized from the bound: every 4 characters carry 3 bytes, and the 8
    // extra make up for the rounding of the division. With a bound of 10 it would be 10 / 3 * 4 +
    // 8 = 20 characters, or 15 bytes, so it is past the bound for any value.
    const std::vector<Case> cases = {
        {"a log", {200, answer_of(bytes)}, "", bytes},
        {"a log at the bound", {200, answer_of(at_bound)}, "", at_bound},
        {"a log past the bound", {200, answer_of(past_bound)}, std::string(P::REPLAY_TOO_LARGE_TEXT)},
        {"base64 too long to be decoded",
         {200, QByteArray::fromStdString(R"({"name":"Ada","score":900,"replay":")" +
                                         std::string(size_t(P::MAX_REPLAY_BYTES) / 3 * 4 + 8, 'A') + "\"}")},
         std::string(P::REPLAY_TOO_LARGE_TEXT)},
        {"an answer past the transport's mebibyte", endless, std::string(P::REPLAY_FAILED_TEXT)},
        {"a garbage body", {200, "\x89PNG garbage"}, std::string(P::REPLAY_UNREADABLE_TEXT)},
        {"a JSON list", {200, "[1,2,3]"}, std::string(P::REPLAY_UNREADABLE_TEXT)},
        {"a log that is not text", {200, R"({"replay":42})"}, std::string(P::REPLAY_UNREADABLE_TEXT)},
        {"an empty log", {200, R"({"replay":""})"}, std::string(P::REPLAY_UNREADABLE_TEXT)},
        {"broken base64", {200, R"({"replay":"R0RS=TEA"})"}, std::string(P::REPLAY_UNREADABLE_TEXT)},
        {"a 404", {404, R"({"error":"There is no run to watch there."})"}, std::string(P::REPLAY_GONE_TEXT)},
        {"a 503", {503, R"({"error":"down"})"}, std::string(P::REPLAY_FAILED_TEXT)},
        {"a closed connection", {200, "", false, true}, std::string(P::REPLAY_FAILED_TEXT)},
    };
    for (const Case& c : cases) {
        // Replaces whatever is left of the queue. A dropped connection is queued four times, so
        // that if the client asks again within the same fetch it is dropped again and does not run
        // out of answers.
        server.answers.assign(c.answer.drop ? 4 : 1, c.answer);
        const ReplayLoad load = game.fetched(Board::NORMAL, 20000, 4);
        EXPECT_EQ(load.error, c.error) << c.what;
        EXPECT_EQ(load.log, c.log) << c.what;
        // Name and score are only compared on success, against the values that answer_of puts in.
        if (c.error.empty()) {
            EXPECT_EQ(std::pair(load.name, load.score), std::pair(std::string("Ada"), int64_t(900))) << c.what;
        }
        // The path is built from board, day and rank in that order, matching the arguments of the
        // fetch above.
        EXPECT_EQ(server.received.back().path, "/glimdrop-leaderboard/replay/normal/20000/4") << c.what;
        EXPECT_EQ(server.received.back().method, "GET") << c.what;
    }
}

TEST(ReplayDownload, ASilentServerTimesOutAndAnAbandonedFetchNeverReports) {
    TestHttpServer server;
    ASSERT_TRUE(server.start());
    Fetcher game(server.base_url().toStdString());
    game.transport.set_time_limit(200ms);
    // The third member makes the server hold the answer back until release_held(), so the request
    // arrives but nothing returns.
    server.answers.assign(1, {200, "", true});
    const auto started = std::chrono::steady_clock::now();
    const ReplayLoad silent = game.fetched(Board::DAILY, 20000, 1);
    // The lower bound shows that the failure came from the time limit and not from an earlier
    // error. It is 5 ms short of the limit to allow for a timer that fires slightly early.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 195ms);
    EXPECT_EQ(silent.error, P::REPLAY_FAILED_TEXT);
    EXPECT_FALSE(game.service.is_busy());
    server.release_held();

    // A fetch given up for a board load: only the load is heard of.
    game.transport.set_time_limit(QtHttpTransport::TIME_LIMIT);
    std::vector<std::string> board_errors;
    game.service.leaderboard_loaded = [&board_errors](const std::vector<BoardEntry>&, const std::string& error) {
        board_errors.push_back(error);
    };
    // A valid answer, held back: if the abandoned fetch were still listening, its release would
    // add a second outcome to loads.
    server.answers.push_back({200, QByteArray::fromStdString(P::replay_answer("Ada", 1, "x")), true});
    server.answers.push_back({200, R"({"entries":[]})"});
    game.fetch(Board::DAILY, 20000, 1);
    // Two requests, the silent one from before and this one. Waiting for it to arrive makes sure
    // that it takes the held answer, which leaves the entries for the board load.
    ASSERT_TRUE(wait_until([&server] { return server.received.size() == 2; }));
    game.service.load_daily(20000);
    ASSERT_TRUE(wait_until([&board_errors] { return !board_errors.empty(); }));
    // Released only after the board load has reported, so the late answer meets a fetch that has
    // already been given up.
    server.release_held();
    ASSERT_TRUE(wait_until([&game] { return !game.service.is_busy(); }));
    // The one outcome is the timeout from the first part of the test.
    EXPECT_EQ(game.loads.size(), 1u);
    EXPECT_EQ(board_errors, std::vector<std::string>{""});

    // Nothing to ask: said at once, inside the call.
    QtHttpTransport transport;
    LeaderboardService none("");
    std::vector<ReplayLoad> at_once;
    none.attach(&transport, [] { return std::string(); });
    none.load_replay(Board::DAILY, 20000, 1, [&at_once](const ReplayLoad& load) { at_once.push_back(load); });
    // There is no wait before this check: the callback has to have run by the time load_replay
    // returns.
    ASSERT_EQ(at_once.size(), 1u);
    EXPECT_EQ(at_once[0].error, P::NOT_CONNECTED_TEXT);
    Fetcher refused("ftp://127.0.0.1/glimdrop-leaderboard");
    // Uses fetch and not fetched, since the scheme is turned down before any request and the
    // outcome must be there without waiting.
    refused.fetch(Board::DAILY, 20000, 1);
    ASSERT_EQ(refused.loads.size(), 1u);
    EXPECT_EQ(refused.loads[0].error, P::CANNOT_CONTACT_TEXT);
}

}  // namespace
}  // namespace glimdrop::testing
