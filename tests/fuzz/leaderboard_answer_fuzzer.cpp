// Feeds arbitrary bytes to every reader of the leaderboard's protocol: the game's readers of the
// server's answers, with the status taken from the first bytes, and the server's readers of the
// request bodies. Nothing may crash, hang or throw, and what comes out must keep its promises.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "network/leaderboard_protocol.h"

namespace {

using glimdrop::LeaderboardProtocol;
using glimdrop::LeaderboardReply;
using nlohmann::json;

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "leaderboard fuzz: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const bool answered = (data[0] & 1) != 0;
    const int64_t status = 100 + (static_cast<int64_t>(data[0] >> 1) * 256 + data[1]) % 500;
    const std::string body(reinterpret_cast<const char*>(data + 2), size - 2);
    const LeaderboardReply reply{answered, status, body};
    const bool success = answered && status >= 200 && status <= 299;

    const auto board = LeaderboardProtocol::read_board(reply);
    require(static_cast<int64_t>(board.entries.size()) <= LeaderboardProtocol::BOARD_LIMIT, "more than 50 entries");
    for (size_t i = 1; i < board.entries.size(); ++i) {
        require(board.entries[i - 1].score >= board.entries[i].score, "entries out of order");
    }
    require(board.error == (success ? "" : LeaderboardProtocol::LOAD_FAILED_TEXT), "wrong load error");
    // Every entry's name and score were read on the way (read_board makes the rows).

    require(LeaderboardProtocol::read_score(reply).success == success, "wrong score success");

    const auto name = LeaderboardProtocol::read_name(reply);
    require(name.success == success, "wrong name success");
    require(name.success == name.error.empty(), "a refusal without a sentence");

    // A board place's run log: bytes within the bound, or a sentence, never both.
    const auto replay = LeaderboardProtocol::read_replay(reply);
    require(replay.error.empty() != replay.log.empty(), "a run log and an error, or neither");
    require(static_cast<int64_t>(replay.log.size()) <= LeaderboardProtocol::MAX_REPLAY_BYTES, "a run log past the bound");
    require(success || !replay.error.empty(), "a run log from a failed answer");

    for (bool daily : {false, true}) {
        const auto payload = LeaderboardProtocol::read_score_payload(body, daily);
        if (!payload) continue;
        require(LeaderboardProtocol::is_player_id(payload->player_id), "a bad player id read");
        require(payload->featured_found.has_value() == daily, "featured_found on the wrong board");
        // What was read is written back and read again as the same.
        const auto again = LeaderboardProtocol::read_score_payload(LeaderboardProtocol::score_body(*payload), daily);
        require(again && again->name == payload->name && again->score == payload->score &&
                    again->words == payload->words && again->duration == payload->duration,
                "a score body that does not read back");
    }
    if (const auto named = LeaderboardProtocol::read_name_payload(body)) {
        require(LeaderboardProtocol::is_player_id(named->player_id), "a bad player id read");
        (void)LeaderboardProtocol::is_valid_name(named->name);
    }
    (void)LeaderboardProtocol::read_board_path(body);
    (void)LeaderboardProtocol::base_url(body, "https://fallback.example/glimdrop-leaderboard");
    return 0;
}
