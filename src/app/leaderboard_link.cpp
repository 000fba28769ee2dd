/*
 * Carries requests and answers between the game controller and the leaderboard service. The
 * constructor installs this object as the controller's submitter and leaderboard and sets four
 * callbacks on the service; the overrides forward requests unchanged, while those callbacks answer
 * the controller directly. Both must outlive the link, since the destructor writes to both.
 */
#include "app/leaderboard_link.h"

#include <utility>

#include "session/game_manager.h"
#include "network/leaderboard_service.h"

namespace glimdrop {

LeaderboardLink::LeaderboardLink(GameManager& game, LeaderboardService& service) : game_(game), service_(service) {
    game_.submitter = this;
    game_.leaderboard = this;
    // The callbacks capture this plain pointer and not the link, so they must be cleared before
    // the controller goes.
    GameManager* controller = &game_;
    service_.score_submitted = [controller](bool success, bool accepted) {
        controller->on_score_submitted(success, accepted);
    };
    service_.leaderboard_loaded = [controller](const std::vector<BoardEntry>& entries, const std::string& error) {
        controller->render_daily_leaderboard(entries, error);
    };
    service_.player_name_saved = [controller](bool success, const std::string& error) {
        controller->on_player_name_saved(success, error);
    };
    service_.player_forgotten = [controller](bool success, const std::string& error) {
        controller->on_player_forgotten(success, error);
    };
}

LeaderboardLink::~LeaderboardLink() {
    // Another object may have taken these slots since, so each is cleared only if it still points
    // here; the service's callbacks are cleared whoever set them.
    if (game_.submitter == this) game_.submitter = nullptr;
    if (game_.leaderboard == this) game_.leaderboard = nullptr;
    service_.score_submitted = nullptr;
    service_.leaderboard_loaded = nullptr;
    service_.player_name_saved = nullptr;
    service_.player_forgotten = nullptr;
}

void LeaderboardLink::submit(Board board, int64_t day, const ScorePayload& payload) {
    service_.submit(board, day, payload);
}

bool LeaderboardLink::is_configured() { return service_.is_configured(); }

void LeaderboardLink::load(Board board, int64_t day) { service_.load(board, day); }

void LeaderboardLink::load_replay(Board board, int64_t day, int64_t rank,
                                  std::function<void(const ReplayLoad&)> done) {
    // Unlike the other requests, this one brings its own callback, moved on to the service.
    service_.load_replay(board, day, rank, std::move(done));
}

void LeaderboardLink::save_player_name(const NamePayload& payload) { service_.save_player_name(payload); }

void LeaderboardLink::forget_player(const std::string& player_id) { service_.forget_player(player_id); }

}  // namespace glimdrop
