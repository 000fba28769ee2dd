// What the run shows, told as events: that the board, the header or the look changed, and the
// effects. Rules that decide whether something happens (the waiting taunt's conditions
// and draws) are applied here, so they hold with or without a screen.

#include "run/run.h"
#include "base/json_values.h"
#include "run/wait_taunts.h"

namespace glimdrop {

namespace {

constexpr double WAIT_TAUNT_CARD_TIME = 2.85;  // seconds: fade in, hold, fade out

}  // namespace

void Run::render() { _tell(run_event::BoardChanged{}); }

void Run::render_header() { _tell(run_event::HeaderChanged{}); }

void Run::apply_level_theme() { _tell(run_event::LevelLook{}); }

void Run::set_status(const std::string& text) {
    state_.status_text = text;
    _tell(run_event::Status{state_.status_text, state_.status_color});
}

void Run::set_status(const std::string& text, const std::string& color) {
    state_.status_text = text;
    state_.status_color = color;
    _tell(run_event::Status{state_.status_text, state_.status_color});
}

void Run::_show_wait_taunt() {
    // Skipped, with nothing drawn, while one shows or when the board is more than 60 % full.
    if (state_.wait_taunt_showing) return;
    if (board_.tile_count() * 10 > BoardManager::COLUMN_COUNT * BoardManager::ROW_COUNT * 6) return;
    state_.wait_taunt_showing = true;
    const int64_t index = random_.rng.randi_range(0, static_cast<int64_t>(WaitTaunts::TEXTS.size()) - 1);
    // The card's life is kept here, so that the taunts come the same with or without a screen.
    scheduler_.after(WAIT_TAUNT_CARD_TIME, run_token_, [this] { state_.wait_taunt_showing = false; });
    _tell(run_event::WaitTaunt{WaitTaunts::TEXTS[static_cast<size_t>(index)]});
}

void Run::show_level_burst() {
    _tell(run_event::LevelUp{state_.level});
}

void Run::show_achievement_burst(const std::string& title_text, const std::string& icon) {
    _tell(run_event::Achievement{title_text, icon});
}

}  // namespace glimdrop
