#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace glimdrop {

// What one HTTP exchange with the leaderboard gave back. `transport_ok` is false when no
// answer came at all (no connection, a refused certificate, a cancelled request); `status`
// and `body` are then meaningless.
struct LeaderboardReply {
    bool transport_ok = false;
    int64_t status = 0;
    std::string body;
};


// The outcome of a score submission. `accepted` means the score became the player's best on
// that board for that day; it matters only when `success` is true.
struct ScoreOutcome {
    bool success = false;
    bool accepted = false;
};

// The outcome of a name save: on refusal `error` is the sentence the player is shown.
struct NameOutcome {
    bool success = false;
    std::string error;
};

// The body of a score submission. `featured_found` is sent to the daily board only.
struct ScorePayload {
    std::string player_id;
    std::string name;
    int64_t score = 0;
    int64_t words = 0;
    int64_t duration = 0;
    std::optional<bool> featured_found;
    // The run's log (replay/run_log.h) as base64, sent with every normal and counted daily
    // score so that the server can replay the run; a server may refuse a score without it.
    std::optional<std::string> replay;
};

// The body of a name save.
struct NamePayload {
    std::string player_id;
    std::string name;
};

// One row of a board: as the server writes it, and as the game reads it (a name that is not
// text reads as "", a score that is not a number as 0).
struct BoardEntry {
    std::string name;
    int64_t score = 0;
    bool verified = false;  // the server replayed the score's run to it
    bool replay = false;    // the server holds the run's log (GET /replay/<board>/<day>/<rank>)
    bool operator==(const BoardEntry&) const = default;
};

// A board place's run log as the leaderboard served it: the log's bytes (bounded, not yet read
// as a log) with the name and score of the place it was served for; or, when it could not be
// had, nothing but the sentence the player is shown.
struct ReplayLoad {
    std::string log;
    std::string name;
    int64_t score = 0;
    std::string error;  // empty on success
};

// The outcome of a board load: the board's entries (sorted highest score first and cut to the
// first 50) and an error text, empty on success.
struct BoardLoad {
    std::vector<BoardEntry> entries;
    std::string error;
};

}  // namespace glimdrop
