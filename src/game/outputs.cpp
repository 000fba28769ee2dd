// What the controller shows: each operation forwards to the screen when one is set, and does
// nothing otherwise. Rules that decide whether something happens (the waiting taunt's conditions
// and draws) are applied here, so they hold with or without a screen. The sound has its own
// director, sound_director.cpp, and the leaderboard score_sending.cpp.

#include "game/game_manager.h"
#include "base/json_values.h"
#include "run/wait_taunts.h"

namespace glimdrop {

void GameManager::_render() {
    if (view != nullptr) view->render();
}

void GameManager::_render_header() {
    if (view != nullptr) view->render_header();
}

void GameManager::_apply_level_theme() {
    if (view != nullptr) view->apply_level_theme();
}

void GameManager::_set_status(const std::string& text) {
    status_text = text;
    _tell(run_event::Status{status_text, status_color});
    if (view != nullptr) view->status_changed();
}

void GameManager::_set_status(const std::string& text, const std::string& color) {
    status_text = text;
    status_color = color;
    _tell(run_event::Status{status_text, status_color});
    if (view != nullptr) view->status_changed();
}

void GameManager::_show_wait_taunt() {
    // Skipped, with nothing drawn, while one shows or when the board is more than 60 % full.
    if (wait_taunt_showing) return;
    if (board.tile_count() * 10 > BoardManager::COLUMN_COUNT * BoardManager::ROW_COUNT * 6) return;
    wait_taunt_showing = true;
    const int64_t index = random.rng.randi_range(0, static_cast<int64_t>(WaitTaunts::TEXTS.size()) - 1);
    // The card's life is kept here, so that the taunts come the same with or without a screen.
    scheduler.after(WAIT_TAUNT_CARD_TIME, run_token, [this] { wait_taunt_showing = false; });
    _tell(run_event::WaitTaunt{WaitTaunts::TEXTS[static_cast<size_t>(index)]});
    if (view != nullptr) view->show_wait_taunt(WaitTaunts::TEXTS[static_cast<size_t>(index)]);
}

void GameManager::_show_score_burst(int64_t points, bool double_word, bool long_word, bool bomb, int64_t bomb_count) {
    if (view != nullptr) view->show_score_burst(points, double_word, long_word, bomb, bomb_count);
}

void GameManager::_show_level_burst() {
    _tell(run_event::LevelUp{level});
    if (view != nullptr) view->show_level_burst();
}

void GameManager::_show_achievement_burst(const std::string& title_text, const std::string& icon) {
    _tell(run_event::Achievement{title_text, icon});
    if (view != nullptr) view->show_achievement_burst(title_text, icon);
}

}  // namespace glimdrop
