#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "game/score_submitter.h"

namespace glimdrop {

class GameManager;
class LeaderboardService;

// Joins the leaderboard client to the controller for the life of both: the controller's
// finished runs go out through the client, and the client's score notification comes back to
// GameManager::_on_score_submitted. Undone when the link goes.
class LeaderboardLink : public ScoreSubmitter {
public:
    LeaderboardLink(GameManager& game, LeaderboardService& service);
    ~LeaderboardLink() override;
    LeaderboardLink(const LeaderboardLink&) = delete;
    LeaderboardLink& operator=(const LeaderboardLink&) = delete;

    void submit_normal(int64_t day, const nlohmann::json& payload) override;
    void submit_daily(int64_t day, const nlohmann::json& payload) override;

private:
    GameManager& game_;
    LeaderboardService& service_;
};

}  // namespace glimdrop
