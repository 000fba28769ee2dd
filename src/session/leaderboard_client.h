#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "network/board.h"
#include "network/leaderboard_messages.h"

namespace glimdrop {

// What the leaderboard screens ask of the online leaderboard: today's boards and the player's
// display name. Each answer comes back later (or at once, inside the call, when nothing could be
// sent) through GameManager::render_daily_leaderboard and GameManager::on_player_name_saved.
// A new request abandons the one in flight, whose answer then never comes.
class LeaderboardClient {
public:
    virtual ~LeaderboardClient() = default;
    // A leaderboard server is named (a build without a default one may have none).
    virtual bool is_configured() = 0;
    // Today's entries of `board`, for the leaderboard screen.
    virtual void load(Board board, int64_t day) = 0;
    // The run log of the `rank`th place (from 1) of `board` on `day`, for WATCH: `done` runs
    // once with it or with the sentence saying why not (later, or at once when nothing could be
    // sent), unless a later request abandons it. The bytes are bounded but not yet read as a log.
    virtual void load_replay(Board board, int64_t day, int64_t rank, std::function<void(const ReplayLoad&)> done) = 0;
    virtual void save_player_name(const NamePayload& payload) = 0;
    // Asks the leaderboard to delete the player's scores and name; the answer comes through
    // GameManager::on_player_forgotten.
    virtual void forget_player(const std::string& player_id) = 0;
};

}  // namespace glimdrop
