// The server killed with SIGKILL in the middle of a stream of writes keeps, after a restart,
// every score it acknowledged.
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "server_test_support.h"

namespace glimdrop::testing {
namespace {

using nlohmann::json;

// Writers post rising scores and note each one only after the server has answered 200. Once enough
// are noted, the main thread kills the server, waits for the writers to run into the dead
// connection, starts the server again and compares the board with the notes. The mutex guards the
// notes and the count while the writers run.
class CrashSafety : public EachStore {};

TEST_P(CrashSafety, EveryAcknowledgedScoreOutlivesAKill) {
    ServerUnderTest server(GetParam(), {"--threads", "4", "--store-threads", "8"});
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    const int64_t today = utc_today();
    constexpr int WRITERS = 6;
    constexpr int KILL_AFTER = 150;  // acknowledgements before the kill

    std::mutex mutex;
    std::condition_variable enough;
    std::map<int, int64_t> acknowledged;  // each player's highest acknowledged score
    int acks = 0;
    std::vector<std::thread> writers;
    for (int w = 0; w < WRITERS; ++w) {
        writers.emplace_back([&, w] {
            TestClient client(server.port());
            // Each writer raises its own players' scores until the server is gone.
            for (int64_t round = 1;; ++round) {
                // Each writer has four players of its own, so writer 2 raises 8 to 11 and no two
                // writers share one.
                const int player = w * 4 + static_cast<int>(round % 4);
                // Grows every round, so each post beats that player's last: player 1 gets 10, 50,
                // 90.
                const int64_t score = round * 10;
                const Reply r = client.post(
                    board_path("normal", today),
                    score_body(player_id(player), "Writer " + std::to_string(player), score, false, 1000, 10000));
                // Without an answer the score is not noted, though it may have been stored.
                if (!r.answered) return;
                if (r.status != 200) continue;
                std::lock_guard lock(mutex);
                acknowledged[player] = std::max(acknowledged[player], score);
                if (++acks >= KILL_AFTER) enough.notify_all();
            }
        });
    }
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(enough.wait_for(lock, std::chrono::seconds(120), [&] { return acks >= KILL_AFTER; }));
    }
    EXPECT_EQ(server.process().kill(SIGKILL), 128 + SIGKILL);
    // After the joins nobody else touches the notes, so they are read without the lock.
    for (std::thread& t : writers) t.join();

    server.start();
    ASSERT_TRUE(server.ready()) << server.process().stderr_text();
    TestClient reader(server.port());
    const json entries = reader.get(board_path("normal", today)).json()["entries"];
    std::map<int, int64_t> kept;
    // Drops the seven characters of "Writer ", so "Writer 13" gives 13.
    for (const json& e : entries) kept[std::stoi(e["name"].get<std::string>().substr(7))] = e["score"];
    ASSERT_GE(acks, KILL_AFTER);
    for (const auto& [player, score] : acknowledged) {
        ASSERT_TRUE(kept.count(player)) << "player " << player << " lost";
        // At least, not equal: the last post may have been stored before its answer was lost.
        EXPECT_GE(kept[player], score) << "player " << player;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, CrashSafety, ::testing::Values("sqlite", "postgres"), store_name);

}  // namespace
}  // namespace glimdrop::testing
