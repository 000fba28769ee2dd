#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/board.h"
#include "sql_connection.h"

namespace glimdrop {

// One entry of a board in the order the API gives it, with its rank (1 is the best).
struct RankedEntry {
    int64_t rank = 0;
    std::string name;
    int64_t score = 0;
    int64_t words = 0;
    int64_t duration = 0;
    bool featured_found = false;
};

// What an operator's change did: a sentence saying so, or (when `ok` is false) why it could not.
struct AdminOutcome {
    bool ok = false;
    std::string message;
};

// The operator's and the server's changes to a store beyond scores and names posted: moderation,
// a player forgotten, old days pruned. Each change is one short transaction, so it is safe while
// servers serve the same store; their board caches show it within their cache's age.
// A name is held by a row of `players` whose key is "held:" and the folded name: it has no
// scores and no id can hash to it, and the unique folded name keeps anyone from claiming it.
class StoreAdmin {
public:
    // Opens the store and checks that a server of this version made it. Empty with a sentence
    // in `error` otherwise.
    static std::unique_ptr<StoreAdmin> open(const std::string& where, std::string& error);

    explicit StoreAdmin(std::unique_ptr<SqlConnection> sql) : sql_(std::move(sql)) {}

    std::optional<std::vector<RankedEntry>> board(Board board, int64_t day, int64_t limit);
    AdminOutcome remove_rank(Board board, int64_t day, int64_t rank);
    AdminOutcome remove_player(const std::string& name);
    AdminOutcome rename(const std::string& name);
    AdminOutcome hold(const std::string& name);
    AdminOutcome release(const std::string& name);
    // Everything stored for the player whose id hashes to `player_key`: scores and name.
    AdminOutcome forget(const std::string& player_key);
    AdminOutcome backup(const std::string& file);

    // Removes at most `batch` scores of days before `day` (of one board kind at a time, in the
    // order of the board index). The number removed, nothing when the store failed.
    std::optional<int64_t> prune_batch(int64_t day, int64_t batch);

    // The store's last failure.
    const std::string& error() const { return sql_->error(); }

private:
    // The real player holding the name: their key and shown name. `count` is how many players
    // match (more than one only for a stand-in name, which is not unique).
    struct Holder {
        std::string player_key;
        std::string name;
        int count = 0;
    };
    std::optional<Holder> holder(const std::string& name_key, const std::string& display, bool stand_in);
    bool held(const std::string& name_key, bool& is_held);
    AdminOutcome failed(const std::string& what) const;

    std::unique_ptr<SqlConnection> sql_;
};

}  // namespace glimdrop
