// The Board Flush: one Storm Charge sweeps the board and lays 18 fresh tiles whose letters come
// first from three long words. Normal runs only, once per run.

#include "base/word_text.h"
#include "run/run.h"
#include "run/run_time.h"

namespace glimdrop {

namespace {

// The sweep's pause before the refill, in seconds, and the long words that refill the board.
constexpr double STORM_FLUSH_PAUSE = 0.34;
constexpr int64_t STORM_FLUSH_WORDS = 3;

}  // namespace

void Run::_activate_storm_flush() {
    if (!policy().allows_flush() || state_.storm_flush_used || state_.bomb_animating || state_.resolving_word || !state_.running) return;
    if (progress().storm_charges() < STORM_FLUSH_COST) {
        set_status("NEED " + std::to_string(STORM_FLUSH_COST) + " STORM CHARGES");
        return;
    }
    // The run stands still from here until the flush ends or is declined.
    state_.running = false;
    _show_storm_flush_confirm();
}

void Run::_show_storm_flush_confirm() {
    state_.storm_flush_confirm_showing = true;
    _tell(run_event::FlushQuestion{});
}

void Run::_decline_storm_flush() {
    if (!state_.storm_flush_confirm_showing) return;
    state_.storm_flush_confirm_showing = false;
    state_.running = true;
    set_status("");
}

void Run::_perform_storm_flush() {
    if (!state_.storm_flush_confirm_showing) return;
    state_.storm_flush_confirm_showing = false;
    if (!progress().spend_storm_charges(STORM_FLUSH_COST)) {
        state_.running = true;
        return;
    }
    state_.storm_flush_used = true;
    state_.resolving_word = true;
    for (const TileRef& tile : state_.selected) board_.edit(tile).selected = false;
    state_.selected.clear();
    _tell(run_event::Flushed{_ids(board_.all_tiles())});
    board_.clear();
    state_.letter_queue.clear();
    set_status("⚡ STORM FLUSH! FRESH LETTERS INCOMING", "#d7b8ff");
    const uint64_t token = run_token_;
    render();
    if (!_is_current(token)) return;
    _storm_flush_sequence(token);
}

Sequence Run::_storm_flush_sequence(uint64_t token) {
    co_await scheduler_.wait(STORM_FLUSH_PAUSE, token);

    LetterSupply letters = _letter_supply();
    for (const std::string& word : dictionary_.sample_long_words(random_.rng, STORM_FLUSH_WORDS))
        letters.append_word(word);
    letters.shuffle();
    _deal_tiles(STORM_FLUSH_TILES, Placement::CHOSEN);

    state_.resolving_word = false;
    // The pause button is not covered during the flush: a run paused by it meanwhile stays
    // paused behind its menu, and goes on with RESUME.
    if (!state_.pause_menu_showing) state_.running = true;
    set_status("⚡ BOARD FLUSHED • " + std::to_string(STORM_FLUSH_TILES) + " FRESH LETTERS");
    render();
}

}  // namespace glimdrop
