#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "network/board.h"
#include "network/leaderboard_messages.h"

namespace glimdrop {

// A score as the store keeps it. `player_key` is the hash of the player's id, never the id.
struct ScoreRecord {
    Board board = Board::DAILY;
    int64_t day = 0;
    std::string player_key;
    std::string name;      // the name the score came with, already checked
    std::string name_key;  // its folded form; empty when the name may not be claimed
    std::string stand_in;  // the name shown when the player has none of their own: "Player " and the
                           // key's first 4 digits, to which the store adds the key's next ones
                           // while another player shows it
    int64_t score = 0;
    int64_t words = 0;
    int64_t duration = 0;
    bool featured_found = false;
    bool verified = false;   // its run log replayed to it
    std::string replay_log;  // that log's bytes, kept with the score; empty when it came without
};

// The run log of one place on a board; `log` is empty when that place has none (or no one
// holds it).
struct ReplayEntry {
    std::string name;
    int64_t score = 0;
    std::string log;
};

enum class StoreStatus { ok, name_taken, failed };

struct SubmitOutcome {
    StoreStatus status = StoreStatus::failed;
    bool accepted = false;  // the score became the player's best on that board and day
    bool renamed = false;   // the player's display name changed with it
    std::string name;       // the name the score is shown under
    std::string error;      // why the store failed it, when it did
};

// Where boards and names live. One instance is one connection: it is used by one thread at a
// time (StorePool hands them out). Every write returns only once it is durable.
class Store {
public:
    virtual ~Store() = default;

    // Creates or upgrades the schema. False with a message in `error` when it cannot.
    virtual bool prepare_schema(std::string& error) = 0;

    // Records the score, keeping the best per player, board and day (its run log goes with it:
    // a better score replaces the log too, or drops it when it came without), and claims the
    // name for the player when it is free. A taken name leaves the player's own name (or the stand-in) in place.
    virtual SubmitOutcome submit_score(const ScoreRecord& record) = 0;

    // Gives the player the name when no other player holds its folded form.
    virtual StoreStatus claim_name(const std::string& player_key, const std::string& name,
                                   const std::string& name_key) = 0;

    // The day's best scores, best first, at most `limit`; nothing when the store failed.
    virtual std::optional<std::vector<BoardEntry>> board(Board board, int64_t day, int64_t limit) = 0;

    // The run log of the `rank`th place (from 1) of the day's board, in the board's order;
    // nothing when the store failed.
    virtual std::optional<ReplayEntry> replay_log(Board board, int64_t day, int64_t rank) = 0;

    // A round trip to the store.
    virtual bool healthy() = 0;

    // A write that changes nothing, to learn whether writes work again after they failed.
    virtual bool writable() { return healthy(); }

    // Takes one of the client's `per_minute` write tokens from the bucket the store keeps for all
    // the servers on it: true when there was one, false when the client is over the limit,
    // nothing when this store keeps no buckets (the server counts in memory) or failed.
    virtual std::optional<bool> take_write_token(const std::string& client, int64_t per_minute) {
        (void)client;
        (void)per_minute;
        return std::nullopt;
    }

    // Why the last call that failed did (the store's own message), or empty.
    virtual std::string last_error() { return {}; }

    // The schema version in force (for tests and the start-up line).
    virtual int64_t schema_version() = 0;
};

}  // namespace glimdrop
