#pragma once

#include <cstdint>

#include "session/leaderboard_client.h"
#include "session/score_submitter.h"

namespace glimdrop {

class GameManager;
class LeaderboardService;

// Joins the leaderboard client to the controller for the life of both: the controller's
// finished runs, board loads and name saves go out through the client, and the client's three
// notifications come back to GameManager::on_score_submitted, _render_daily_leaderboard and
// _on_player_name_saved. Undone when the link goes.
class LeaderboardLink : public ScoreSubmitter, public LeaderboardClient {
public:
    LeaderboardLink(GameManager& game, LeaderboardService& service);
    ~LeaderboardLink() override;
    LeaderboardLink(const LeaderboardLink&) = delete;
    LeaderboardLink& operator=(const LeaderboardLink&) = delete;

    void submit(Board board, int64_t day, const ScorePayload& payload) override;

    bool is_configured() override;
    void load(Board board, int64_t day) override;
    void load_replay(Board board, int64_t day, int64_t rank, std::function<void(const ReplayLoad&)> done) override;
    void save_player_name(const NamePayload& payload) override;
    void forget_player(const std::string& player_id) override;

private:
    GameManager& game_;
    LeaderboardService& service_;
};

}  // namespace glimdrop
