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

namespace {

// Timings of the run's sequences, in seconds.
constexpr double FIRST_TILE_DELAY = 0.35;
constexpr double SETTLE_DELAY = 0.32;

}  // namespace

Run::Run(DictionaryService dictionary_service, RunHost* host)
    : dictionary_(std::move(dictionary_service)), random_(0), host_(host) {}

Run::~Run() {
    // Suspended sequences go first, while everything they might refer to still stands.
    scheduler_.cancel(run_token_);
    scheduler_.cancel(Scheduler::APP_TOKEN);
}

// ---- the frame update -------------------------------------------------------------------

void Run::frame_update(double delta) {
    // Whether the run went on over the time this frame covers: a frame that begins with the
    // run held (paused, resolving a word...) gives none of its time to the run's timers, also
    // when a sequence lets the run go on in the waits run below.
    const bool advancing = state_.running && !state_.bomb_animating && !state_.resolving_word;
    const uint64_t token = run_token_;
    scheduler_.advance(delta);
    if (!advancing || !_is_current(token)) return;
    if (!state_.running || state_.bomb_animating || state_.resolving_word) return;
    _advance_run(delta);
}

void Run::_advance_run(double delta) {
    const uint64_t token = run_token_;

    // Waiting taunts.
    if (state_.selected.size() >= 2) {
        state_.selection_wait_elapsed += delta;
        if (run_time::reached(state_.selection_wait_elapsed, state_.next_wait_taunt)) {
            state_.selection_wait_elapsed = 0.0;
            state_.next_wait_taunt = random_.rng.randf_range(5.8, 8.6);
            _show_wait_taunt();
            if (!_is_current(token)) return;
        }
    } else {
        state_.selection_wait_elapsed = 0.0;
        state_.next_wait_taunt = WAIT_TAUNT_FIRST;
    }

    // The daily clock comes before the spawn: no tile falls in the frame the clock runs out.
    if (policy().counts_down()) {
        state_.daily_time_remaining = std::max(0.0, state_.daily_time_remaining - delta);
        if (state_.daily_time_remaining <= run_time::EPSILON) state_.daily_time_remaining = 0.0;
        render_header();
        if (state_.daily_time_remaining <= 0.0) {
            game_over();
            return;
        }
    }

    state_.spawn_elapsed += delta;
    state_.combo_elapsed += delta;

    if (state_.combo > 0 && run_time::reached(state_.combo_elapsed, COMBO_WINDOW)) {
        state_.combo = 0;
        render_header();
    }

    if (state_.incoming_freeze_remaining > 0.0) {
        state_.incoming_freeze_remaining = std::max(0.0, state_.incoming_freeze_remaining - delta);
        if (state_.incoming_freeze_remaining <= run_time::EPSILON) state_.incoming_freeze_remaining = 0.0;
        render_header();
        return;
    }

    if (run_time::reached(state_.spawn_elapsed, spawn_interval(state_.level))) {
        state_.spawn_elapsed = 0.0;
        spawn_tile();
    }
}

void Run::spawn_tile() {
    const int64_t column = random_.choose_next_column(board_, state_.level);
    if (column < 0) {
        game_over();
        return;
    }
    const TileRef tile = board_.place(next_game_letter(), column);
    if (!tile) {
        game_over();
        return;
    }
    // An owed word spark goes to the first new tile with which a word can be found; the
    // search counts the new tile and draws before the kind's roll.
    if (state_.word_spark_pending && !find_word_spark_tiles().empty()) {
        board_.edit(tile).special_type = TileType::WORD_SPARK;
        state_.word_spark_pending = false;
    } else {
        board_.edit(tile).special_type = random_.next_special_type(state_.level);
    }
    board_.edit(tile).falling = true;
    state_.last_spawned_id = tile->tile_id;
    _tell(run_event::TileSpawned{tile->tile_id});
    const uint64_t token = run_token_;
    render();
    if (!_is_current(token)) return;
    _settle_tile_after_delay(tile);
}

Sequence Run::_settle_tile_after_delay(TileRef tile) {
    const uint64_t token = run_token_;
    co_await scheduler_.wait(SETTLE_DELAY, token);
    // Held when its time came (paused, the tutorial, the Board Flush's question): the tile
    // keeps falling and settles on the first frame on which the run goes on again.
    while (!state_.running && state_.run_in_progress && board_.contains(tile)) co_await scheduler_.wait(0.0, token);
    if (!state_.running || !board_.contains(tile)) co_return;
    board_.edit(tile).falling = false;
    state_.last_spawned_id = -1;
    render();
}

// ---- starting and leaving runs ----------------------------------------------------------

void Run::_leave_run() {
    // Nothing of the run left behind acts again: its waits and sequences are dropped, and the
    // flags its sequences held go down with them.
    scheduler_.cancel(run_token_);
    ++run_token_;
    if (host_ != nullptr) host_->on_run_left();
    state_.run_in_progress = false;
    state_.resolving_word = false;
    state_.bomb_animating = false;
    state_.pause_menu_showing = false;
    state_.tutorial_showing = false;
    state_.storm_flush_confirm_showing = false;
}

void Run::leave() {
    _leave_run();
    state_.running = false;
}

void Run::begin(bool is_daily, int64_t target_day, bool archive_mode) {
    _leave_run();

    // Every field of the run back to its first value; then the few whose start differs.
    state_ = RunState{};
    state_.daily_mode = is_daily;
    state_.daily_archive_mode = archive_mode;
    state_.daily_day = target_day;

    // The seed and the featured word's pick come before every other draw of the run. A normal
    // run's seed is drawn here rather than left to the generator, so that its log can name it.
    state_.run_seed = policy().seed(state_.daily_day, normal_run_seed_ != 0 ? normal_run_seed_ : RandomService::fresh_seed());
    random_ = RandomService(state_.run_seed);
    if (policy().has_featured_word()) {
        const std::vector<std::string> picks = dictionary_.sample_long_words(random_.rng, 1);
        state_.daily_featured_word = picks.empty() ? std::string() : word_text::lower(picks.front());
    }

    board_ = BoardManager();

    state_.spawn_elapsed = spawn_interval(state_.level) - FIRST_TILE_DELAY;
    state_.running = true;
    state_.game_started_at = time_microseconds_ / 1000;
    state_.run_in_progress = true;

    seed_opening_board();
}

void Run::open() {
    const uint64_t token = run_token_;
    apply_level_theme();
    render();
    if (!_is_current(token)) return;

    if (policy().offers_tutorial() && !progress().tutorial_complete()) show_first_run_tutorial();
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
    if (state_.daily_mode) return daily;
    return normal;
}

Run::RunPhase Run::run_phase() const {
    if (!state_.run_in_progress) return RunPhase::OUTSIDE;
    if (state_.tutorial_showing) return RunPhase::TUTORIAL;
    if (state_.storm_flush_confirm_showing) return RunPhase::FLUSH_QUESTION;
    if (state_.pause_menu_showing) return RunPhase::PAUSED;
    // Held with no overlay up: only the Board Flush holds a run that way.
    if (!state_.running) return RunPhase::FLUSHING;
    if (state_.resolving_word || state_.bomb_animating) return RunPhase::RESOLVING;
    return RunPhase::RUNNING;
}

void Run::_toggle_pause() {
    // Only a run on the game screen can pause; the tutorial and the Board Flush's question
    // cover the pause button.
    const RunPhase phase = run_phase();
    if (phase == RunPhase::OUTSIDE || phase == RunPhase::TUTORIAL || phase == RunPhase::FLUSH_QUESTION) return;
    if (state_.running) {
        state_.running = false;
        state_.pause_menu_showing = true;
        _tell(run_event::Paused{});
        return;
    }
    state_.running = true;
    state_.pause_menu_showing = false;
    _tell(run_event::Resumed{});
    set_status("");
}

void Run::_on_focus_lost() {
    // The game may be closed or killed from the background: the holder keeps what it must first.
    if (host_ != nullptr) host_->on_focus_lost();
    if (!state_.running) return;
    if (time_microseconds_ / 1000 - state_.game_started_at <= FOCUS_GRACE_MSEC) return;
    _toggle_pause();
}

// ---- the first-run tutorial ---------------------------------------------------------------

void Run::show_first_run_tutorial() {
    state_.running = false;
    state_.tutorial_step = 0;
    state_.tutorial_showing = true;
    _tell(run_event::TutorialOpened{});
}

void Run::_advance_tutorial() {
    if (!state_.tutorial_showing) return;
    if (state_.tutorial_step < 2) {
        ++state_.tutorial_step;
        _tell(run_event::TutorialTurned{state_.tutorial_step});
        return;
    }
    progress().complete_tutorial();
    state_.tutorial_showing = false;
    _tell(run_event::TutorialClosed{});
    state_.running = true;
    set_status("BUILD YOUR FIRST WORD!");
}

// ---- the end of a run ---------------------------------------------------------------------

void Run::game_over() {
    state_.running = false;
    state_.run_in_progress = false;
    state_.run_duration_seconds = std::max<int64_t>(0, time_microseconds_ / 1000 - state_.game_started_at) / 1000;
    _tell(run_event::RunEnded{state_.daily_mode, state_.daily_mode && state_.daily_archive_mode, state_.daily_day, state_.score, state_.words_made, state_.longest_word,
                              state_.highest_word_score, state_.best_combo, state_.daily_featured_found, state_.run_duration_seconds});
    if (host_ != nullptr) host_->on_run_over();
}

// ---- the day's featured word -------------------------------------------------------------

std::string Run::daily_featured_for_day(int64_t day) const {
    // A throw-away source with the day's seed: its first pick is the run's first draw.
    RandomService source(daily_seed(day));
    const std::vector<std::string> picks = dictionary_.sample_long_words(source.rng, 1);
    return picks.empty() ? std::string() : word_text::upper(picks.front());
}

}  // namespace glimdrop

namespace glimdrop {

RunSetup Run::setup() const {
    RunSetup setup;
    static_cast<RunState&>(setup) = state_;
    setup.board = board_;
    setup.random = random_;
    return setup;
}

void Run::set_up(const RunSetup& setup) {
    state_ = setup;
    board_ = setup.board;
    random_ = setup.random;
}

}  // namespace glimdrop
