// What the controller shows: each operation forwards to the screen when one is set, and does
// nothing otherwise. Rules that decide whether something happens (the waiting taunt's conditions
// and draws) are applied here, so they hold with or without a screen. The sound has its own
// file, sound.cpp, and the leaderboard score_sending.cpp.

#include "game/game_manager.h"
#include "base/json_values.h"

namespace glimdrop {

const std::array<const char*, 40> GameManager::WAIT_TAUNTS = {
    "WAITING, HUH?",
    "WHAT LETTER DO YOU NEED?",
    "RISKY.",
    "ONE MORE LETTER?",
    "DON'T GET GREEDY.",
    "THE BOARD IS WATCHING.",
    "HOLDING OUT FOR A BIG ONE?",
    "PATIENT... OR PANICKING?",
    "THE PERFECT LETTER IS NEVER LATE.",
    "THAT'S A BOLD WAIT.",
    "YOU CAN FEEL THE PRESSURE, RIGHT?",
    "MAYBE THE NEXT TILE IS IT.",
    "A LONG WORD WOULD BE NICE.",
    "THE COLUMNS ARE GETTING IDEAS.",
    "TICK... TICK... TICK...",
    "BUILDING SOMETHING CLEVER?",
    "THE BOARD HAS OTHER PLANS.",
    "NO RUSH.  EXCEPT THERE IS.",
    "THIS COULD BE GLORIOUS.",
    "OR THIS COULD GET MESSY.",
    "ONE TILE AWAY?",
    "THE FALL NEVER STOPS.",
    "YOU'RE PLAYING WITH FIRE.",
    "THAT WORD BETTER BE WORTH IT.",
    "THE NEXT LETTER KNOWS.",
    "TAKE YOUR TIME.  I DARE YOU.",
    "A BIG SCORE IS TEMPTING.",
    "MAKE IT COUNT.",
    "THINK FAST.  WAIT SLOW.",
    "THE BOARD REMEMBERS HESITATION.",
    "SOMETHING GOOD IS COMING... MAYBE.",
    "YOUR MOVE.",
    "DON'T BLINK.",
    "THE TILES ARE STACKING UP.",
    "I LIKE YOUR CONFIDENCE.",
    "THE RISK IS THE FUN PART.",
    "FIND THE WORD.",
    "STILL WAITING?",
    "THE CLOCK ISN'T ON YOUR SIDE.",
    "A LEGENDARY WORD, PERHAPS?",
};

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
    const int64_t index = random.rng.randi_range(0, static_cast<int64_t>(WAIT_TAUNTS.size()) - 1);
    // The card's life is kept here, so that the taunts come the same with or without a screen.
    scheduler.after(WAIT_TAUNT_CARD_TIME, run_token, [this] { wait_taunt_showing = false; });
    _tell(run_event::WaitTaunt{WAIT_TAUNTS[static_cast<size_t>(index)]});
    if (view != nullptr) view->show_wait_taunt(WAIT_TAUNTS[static_cast<size_t>(index)]);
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
