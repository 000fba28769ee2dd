// The controller's side of the records, profile and leaderboard screens: which screen each
// card of home opens, and the way the leaderboard's answers reach them. The screens themselves
// (ui/screens) build their rows and decide whether an answer is still theirs.

#include "session/game_manager.h"
#include "network/leaderboard_protocol.h"
#include "base/json_values.h"

namespace glimdrop {

void GameManager::show_scores() {
    if (view != nullptr) view->show_screen(screen_request::TopTen{});
}

void GameManager::show_achievements() {
    if (view != nullptr) view->show_screen(screen_request::Achievements{});
}

void GameManager::show_player_profile() {
    if (view != nullptr) view->show_screen(screen_request::PlayerProfile{});
}

void GameManager::show_daily_leaderboard() { show_leaderboard(Board::DAILY); }

void GameManager::show_normal_leaderboard() { show_leaderboard(Board::NORMAL); }

void GameManager::show_leaderboard(Board board) {
    const bool configured = _leaderboard_configured();
    if (view != nullptr) view->show_screen(screen_request::Leaderboard{board, configured});
    // Without a server the screen shows an empty board at once and says why.
    if (!configured) return;
    // The screen is up first: an answer that comes inside the call finds it.
    leaderboard->load(board, today());
}

bool GameManager::_leaderboard_configured() { return leaderboard != nullptr && leaderboard->is_configured(); }

void GameManager::render_daily_leaderboard(const std::vector<BoardEntry>& entries, const std::string& error) {
    if (view != nullptr) view->leaderboard_loaded(entries, error);
}

void GameManager::send_player_name(const std::string& name) {
    NamePayload payload;
    payload.player_id = JsonValues::text(saves.record(), "player_id", "");
    payload.name = LeaderboardProtocol::trimmed_name(name);
    if (leaderboard == nullptr) {
        on_player_name_saved(false, std::string(LeaderboardProtocol::NAME_OFFLINE_TEXT));
        return;
    }
    leaderboard->save_player_name(payload);
}

void GameManager::on_player_name_saved(bool success, const std::string& error) {
    if (view != nullptr) view->player_name_saved(success, error);
}

void GameManager::forget_online_scores() {
    if (leaderboard == nullptr) {
        on_player_forgotten(false, std::string(LeaderboardProtocol::NAME_OFFLINE_TEXT));
        return;
    }
    leaderboard->forget_player(JsonValues::text(saves.record(), "player_id", ""));
}

void GameManager::on_player_forgotten(bool success, const std::string& error) {
    if (view != nullptr) view->player_forgotten(success, error);
}

}  // namespace glimdrop
