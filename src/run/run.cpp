// A run's life: its start, the frame update and the fall of new tiles, pausing, the loss of
// focus, the first-run tutorial and the end; a day's featured word.

#include "run/run.h"

#include <algorithm>
#include <utility>

#include "base/word_text.h"
#include "run/daily_run_rules.h"
#include "run/normal_run_rules.h"
#include "run/run_rules.h"
#include "run/run_time.h"

namespace glimdrop {

Run::Run(DictionaryService dictionary_service, RunHost* host)
    : dictionary(std::move(dictionary_service)), random(0), host_(host) {}

Run::~Run() {
    // Suspended sequences go first, while everything they might refer to still stands.
    scheduler.cancel(run_token);
    scheduler.cancel(Scheduler::APP_TOKEN);
}

// ---- the frame update -------------------------------------------------------------------

void Run::_frame_update(double delta) {
    // Whether the run went on over the time this frame covers: a frame that begins with the
    // run held (paused, resolving a word...) gives none of its time to the run's timers, also
    // when a sequence lets the run go on in the waits run below.
    const bool advancing = running && !bomb_animating && !resolving_word;
    const uint64_t token = run_token;
    scheduler.advance(delta);
    if (!advancing || !_is_current(token)) return;
    if (!running || bomb_animating || resolving_word) return;
    _advance_run(delta);
}

void Run::_advance_run(double delta) {
    const uint64_t token = run_token;

    // Waiting taunts.
    if (selected.size() >= 2) {
        selection_wait_elapsed += delta;
        if (run_time::reached(selection_wait_elapsed, next_wait_taunt)) {
            selection_wait_elapsed = 0.0;
            next_wait_taunt = random.rng.randf_range(5.8, 8.6);
            _show_wait_taunt();
            if (!_is_current(token)) return;
        }
    } else {
        selection_wait_elapsed = 0.0;
        next_wait_taunt = WAIT_TAUNT_FIRST;
    }

    // The daily clock comes before the spawn: no tile falls in the frame the clock runs out.
    if (policy().counts_down()) {
        daily_time_remaining = std::max(0.0, daily_time_remaining - delta);
        if (daily_time_remaining <= run_time::EPSILON) daily_time_remaining = 0.0;
        _render_header();
        if (daily_time_remaining <= 0.0) {
            _game_over();
            return;
        }
    }

    spawn_elapsed += delta;
    combo_elapsed += delta;

    if (combo > 0 && run_time::reached(combo_elapsed, COMBO_WINDOW)) {
        combo = 0;
        _render_header();
    }

    if (incoming_freeze_remaining > 0.0) {
        incoming_freeze_remaining = std::max(0.0, incoming_freeze_remaining - delta);
        if (incoming_freeze_remaining <= run_time::EPSILON) incoming_freeze_remaining = 0.0;
        _render_header();
        return;
    }

    if (run_time::reached(spawn_elapsed, spawn_interval(level))) {
        spawn_elapsed = 0.0;
        _spawn_tile();
    }
}

void Run::_spawn_tile() {
    const int64_t column = random.choose_next_column(board, level);
    if (column < 0) {
        _game_over();
        return;
    }
    const TileRef tile = board.place(_next_game_letter(), column);
    if (!tile) {
        _game_over();
        return;
    }
    // An owed word spark goes to the first new tile with which a word can be found; the
    // search counts the new tile and draws before the kind's roll.
    if (word_spark_pending && !_find_word_spark_tiles().empty()) {
        tile->special_type = TileType::WORD_SPARK;
        word_spark_pending = false;
    } else {
        tile->special_type = random.next_special_type(level);
    }
    tile->falling = true;
    last_spawned_id = tile->tile_id;
    _tell(run_event::TileSpawned{tile->tile_id});
    const uint64_t token = run_token;
    _render();
    if (!_is_current(token)) return;
    _settle_tile_after_delay(tile);
}

Sequence Run::_settle_tile_after_delay(TileRef tile) {
    const uint64_t token = run_token;
    co_await scheduler.wait(SETTLE_DELAY, token);
    // Held when its time came (paused, the tutorial, the Board Flush's question): the tile
    // keeps falling and settles on the first frame on which the run goes on again.
    while (!running && run_in_progress && board.contains(tile)) co_await scheduler.wait(0.0, token);
    if (!running || !board.contains(tile)) co_return;
    tile->falling = false;
    last_spawned_id = -1;
    _render();
}

// ---- starting and leaving runs ----------------------------------------------------------

void Run::_leave_run() {
    // Nothing of the run left behind acts again: its waits and sequences are dropped, and the
    // flags its sequences held go down with them.
    scheduler.cancel(run_token);
    ++run_token;
    if (host_ != nullptr) host_->on_run_left();
    run_in_progress = false;
    resolving_word = false;
    bomb_animating = false;
    pause_menu_showing = false;
    tutorial_showing = false;
    storm_flush_confirm_showing = false;
}

void Run::leave() {
    _leave_run();
    running = false;
}

void Run::begin(bool is_daily, int64_t target_day, bool archive_mode) {
    _leave_run();

    // Every field of the run back to its first value; then the few whose start differs.
    static_cast<RunState&>(*this) = RunState{};
    daily_mode = is_daily;
    daily_archive_mode = archive_mode;
    daily_day = target_day;

    // The seed and the featured word's pick come before every other draw of the run. A normal
    // run's seed is drawn here rather than left to the generator, so that its log can name it.
    run_seed = policy().seed(daily_day, normal_run_seed != 0 ? normal_run_seed : RandomService::fresh_seed());
    random = RandomService(run_seed);
    if (policy().has_featured_word()) {
        const std::vector<std::string> picks = dictionary.sample_long_words(random.rng, 1);
        daily_featured_word = picks.empty() ? std::string() : word_text::lower(picks.front());
    }

    board = BoardManager();

    spawn_elapsed = spawn_interval(level) - FIRST_TILE_DELAY;
    running = true;
    game_started_at = time_microseconds_ / 1000;
    run_in_progress = true;

    _seed_opening_board();
}

void Run::open() {
    const uint64_t token = run_token;
    _apply_level_theme();
    _render();
    if (!_is_current(token)) return;

    if (policy().offers_tutorial() && !progress().tutorial_complete()) _show_first_run_tutorial();
}

void Run::start(bool is_daily, int64_t target_day, bool archive_mode) {
    begin(is_daily, target_day, archive_mode);
    open();
}

RunProgress& Run::progress() {
    RunProgress* kept = host_ != nullptr ? host_->kept_progress() : nullptr;
    return kept != nullptr ? *kept : plain_progress_;
}

// ---- pausing ------------------------------------------------------------------------------

const RunPolicy& Run::policy() const {
    static const NormalRunRules normal;
    static const DailyRunRules daily;
    if (daily_mode) return daily;
    return normal;
}

Run::RunPhase Run::run_phase() const {
    if (!run_in_progress) return RunPhase::OUTSIDE;
    if (tutorial_showing) return RunPhase::TUTORIAL;
    if (storm_flush_confirm_showing) return RunPhase::FLUSH_QUESTION;
    if (pause_menu_showing) return RunPhase::PAUSED;
    // Held with no overlay up: only the Board Flush holds a run that way.
    if (!running) return RunPhase::FLUSHING;
    if (resolving_word || bomb_animating) return RunPhase::RESOLVING;
    return RunPhase::RUNNING;
}

void Run::_toggle_pause() {
    // Only a run on the game screen can pause; the tutorial and the Board Flush's question
    // cover the pause button.
    const RunPhase phase = run_phase();
    if (phase == RunPhase::OUTSIDE || phase == RunPhase::TUTORIAL || phase == RunPhase::FLUSH_QUESTION) return;
    if (running) {
        running = false;
        pause_menu_showing = true;
        if (RunView* shown = run_view()) shown->show_pause_menu();
        return;
    }
    running = true;
    pause_menu_showing = false;
    if (RunView* shown = run_view()) shown->reset_pause_button();
    _set_status("");
}

void Run::_on_focus_lost() {
    // The game may be closed or killed from the background: the holder keeps what it must first.
    if (host_ != nullptr) host_->on_focus_lost();
    if (!running) return;
    if (time_microseconds_ / 1000 - game_started_at <= FOCUS_GRACE_MSEC) return;
    _toggle_pause();
}

// ---- the first-run tutorial ---------------------------------------------------------------

void Run::_show_first_run_tutorial() {
    running = false;
    tutorial_step = 0;
    tutorial_showing = true;
    if (RunView* shown = run_view()) shown->show_first_run_tutorial();
}

void Run::_advance_tutorial() {
    if (!tutorial_showing) return;
    if (tutorial_step < 2) {
        ++tutorial_step;
        if (RunView* shown = run_view()) shown->render_tutorial_step();
        return;
    }
    progress().complete_tutorial();
    tutorial_showing = false;
    if (RunView* shown = run_view()) shown->close_tutorial();
    running = true;
    _set_status("BUILD YOUR FIRST WORD!");
}

// ---- the end of a run ---------------------------------------------------------------------

void Run::_game_over() {
    running = false;
    run_in_progress = false;
    run_duration_seconds = std::max<int64_t>(0, time_microseconds_ / 1000 - game_started_at) / 1000;
    _tell(run_event::RunEnded{daily_mode, daily_mode && daily_archive_mode, daily_day, score, words_made, longest_word,
                              highest_word_score, best_combo, daily_featured_found, run_duration_seconds});
    if (host_ != nullptr) host_->on_run_over();
}

// ---- the day's featured word -------------------------------------------------------------

std::string Run::_daily_featured_for_day(int64_t day) {
    // A throw-away source with the day's seed: its first pick is the run's first draw.
    RandomService source(daily_seed(day));
    const std::vector<std::string> picks = dictionary.sample_long_words(source.rng, 1);
    return picks.empty() ? std::string() : word_text::upper(picks.front());
}

}  // namespace glimdrop
