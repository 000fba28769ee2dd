#include "app/leaderboard_link.h"

#include "game/game_manager.h"
#include "network/leaderboard_service.h"

namespace glimdrop {

LeaderboardLink::LeaderboardLink(GameManager& game, LeaderboardService& service) : game_(game), service_(service) {
    game_.submitter = this;
    GameManager* controller = &game_;
    service_.score_submitted = [controller](bool success, bool accepted) {
        controller->_on_score_submitted(success, accepted);
    };
}

LeaderboardLink::~LeaderboardLink() {
    if (game_.submitter == this) game_.submitter = nullptr;
    service_.score_submitted = nullptr;
}

void LeaderboardLink::submit_normal(int64_t day, const nlohmann::json& payload) {
    service_.submit_normal(day, payload);
}

void LeaderboardLink::submit_daily(int64_t day, const nlohmann::json& payload) { service_.submit_daily(day, payload); }

}  // namespace glimdrop
