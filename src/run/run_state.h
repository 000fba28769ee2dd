#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/tile_data.h"

namespace glimdrop {

// One run's state: every field a run changes, with its value when the run is made.
// Starting a run assigns a fresh RunState and then sets the few fields whose start differs
// (the running flag, the clocks, the daily fields), so a new field has one home: here.
// Run is a RunState, so the fields read as the run's own (`score`, `level`...).
struct RunState {
    // Where a run stands, worked out from the flags below in one place (Run::run_phase).
    // The overlays come first: a run paused while its word resolves is PAUSED.
    enum class RunPhase {
        OUTSIDE,         // no run: start-up, home, a results screen, the name warning
        RUNNING,         // the clocks run and taps count
        RESOLVING,       // running, with a word, a word spark or its column clear or bomb resolving
        PAUSED,          // the pause menu is up
        TUTORIAL,        // the first-run tutorial is up
        FLUSH_QUESTION,  // the Board Flush question is up
        FLUSHING,        // the Board Flush sweeps and refills the board
    };

    static constexpr double COMBO_WINDOW = 4.0;
    static constexpr double DAILY_DURATION = 180.0;
    static constexpr double WAIT_TAUNT_FIRST = 4.4;

    std::vector<TileRef> selected;
    int64_t score = 0;
    int64_t combo = 0;
    int64_t best_combo = 1;
    int64_t words_made = 0;
    std::string longest_word;
    int64_t highest_word_score = 0;
    int64_t level = 1;
    double spawn_elapsed = 0.0;
    double combo_elapsed = COMBO_WINDOW;
    bool running = false;
    // The run's time (Run::time_microseconds) at its start, in whole milliseconds.
    int64_t game_started_at = 0;
    int64_t last_spawned_id = -1;
    bool bomb_animating = false;
    bool resolving_word = false;
    double incoming_freeze_remaining = 0.0;
    std::vector<std::string> letter_queue;
    bool daily_mode = false;
    int64_t daily_day = 0;
    double daily_time_remaining = DAILY_DURATION;
    // The seed of the run's random source (the day's seed in a Daily Challenge).
    int64_t run_seed = 0;
    std::string daily_featured_word;
    bool daily_featured_found = false;
    bool daily_archive_mode = false;
    bool word_spark_pending = false;
    bool storm_flush_used = false;
    double selection_wait_elapsed = 0.0;
    double next_wait_taunt = WAIT_TAUNT_FIRST;
    bool wait_taunt_showing = false;
    int64_t tutorial_step = 0;

    // The status line under the word: its text, and its colour ("#rrggbb"; "" is the screen's
    // default colour, which every run starts with). Messages without a colour of their own
    // keep the last one.
    std::string status_text;
    std::string status_color;

    // Beyond the rules' fields: a run has started and not yet ended (ended, or left for home).
    bool run_in_progress = false;
    // The pause menu is up (the run was paused by the pause button or a loss of focus).
    bool pause_menu_showing = false;
    // The first-run tutorial is up.
    bool tutorial_showing = false;
    // The Board Flush question is up.
    bool storm_flush_confirm_showing = false;
    // The end of the run, for its results screen.
    int64_t run_duration_seconds = 0;
};

}  // namespace glimdrop
