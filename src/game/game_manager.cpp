#include "game/game_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/word_text.h"
#include "run/daily_run_rules.h"
#include "run/normal_run_rules.h"
#include "run/run_rules.h"
#include "run/run_time.h"

namespace glimdrop {

namespace {

DictionaryService make_dictionary(const std::string& word_list) {
    if (word_list.empty()) return DictionaryService();
    return DictionaryService(word_list);
}

}  // namespace

GameManager::GameManager(const std::string& save_path, const std::string& word_list, Clock* clock)
    : dictionary(make_dictionary(word_list)), saves(save_path, clock), sound(saves), run_progress(saves, [this] { return _today_number(); }), random(0), clock_(clock) {
    if (clock_ == nullptr) {
        own_clock_ = std::make_unique<SystemClock>();
        clock_ = own_clock_.get();
    }
}

GameManager::~GameManager() {
    // Suspended sequences go first, while everything they might refer to still stands.
    scheduler.cancel(run_token);
    scheduler.cancel(Scheduler::APP_TOKEN);
}

// ---- start-up ---------------------------------------------------------------------------

void GameManager::_start_up() { _start_up_sequence(); }

Sequence GameManager::_start_up_sequence() {
    sound.make_players(audio);
    // The leaderboard client is attached by the application, which routes its answers to
    // _on_score_submitted and to the leaderboard screens.
    if (view != nullptr) view->show_screen(screen_request::Splash{});
    // One frame, so that the splash is drawn before the loading holds the thread.
    co_await scheduler.wait(0.0, Scheduler::APP_TOKEN);
    dictionary.load_dictionary();
    saves.load_data();
    co_await scheduler.wait(START_UP_WAIT, Scheduler::APP_TOKEN);
    _open_first_screen();
}

void GameManager::_open_first_screen() {
    const StartRequest request = start_request;
    start_request = StartRequest::HOME;
    if (request == StartRequest::NORMAL_RUN) {
        _start_game();
        return;
    }
    if (request == StartRequest::DAILY_CHALLENGE) {
        // Today's challenge counts once: the request can't play it twice. Home instead.
        if (saves.can_play_daily(_today_number())) {
            _start_game(true);
            return;
        }
        if (on_start_request_declined) on_start_request_declined();
    }
    _show_home();
}

// ---- the frame update -------------------------------------------------------------------

void GameManager::_frame_update(double delta) {
    _tell_save_reports();
    sound.feed_music();
    sound.feed_effects();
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

void GameManager::_advance_run(double delta) {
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

void GameManager::_spawn_tile() {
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

Sequence GameManager::_settle_tile_after_delay(TileRef tile) {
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

void GameManager::_leave_run() {
    // Nothing of the run left behind acts again: its waits and sequences are dropped, and the
    // flags its sequences held go down with them.
    scheduler.cancel(run_token);
    ++run_token;
    recorder.abandon();
    run_in_progress = false;
    resolving_word = false;
    bomb_animating = false;
    pause_menu_showing = false;
    tutorial_showing = false;
    storm_flush_confirm_showing = false;
}

void GameManager::_start_game(bool is_daily, int64_t target_day, bool archive_mode) {
    _leave_run();

    // Every field of the run back to its first value; then the few whose start differs.
    static_cast<RunState&>(*this) = RunState{};
    daily_mode = is_daily;
    daily_archive_mode = archive_mode;
    daily_day = target_day >= 0 ? target_day : _today_number();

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
    game_started_at = clock_->monotonic_msec();
    run_in_progress = true;

    _seed_opening_board();
    _begin_recording();

    const uint64_t token = run_token;
    if (view != nullptr) view->show_screen(screen_request::Game{});
    if (!_is_current(token)) return;
    _apply_level_theme();
    _render();
    if (!_is_current(token)) return;

    if (policy().offers_tutorial() && !run_progress.tutorial_complete()) _show_first_run_tutorial();
}

void GameManager::start_game() {
    if (saves.is_using_generated_name()) {
        // The warning takes the whole screen: a run paused behind it (RESTART) is left here,
        // as home would leave it, so that nothing of it plays on behind the warning.
        _leave_run();
        running = false;
        if (view != nullptr) view->show_screen(screen_request::NameWarning{false});
        return;
    }
    _start_game();
}

void GameManager::start_daily_challenge() {
    const int64_t today = _today_number();
    if (!saves.can_play_daily(today)) return;
    if (saves.is_using_generated_name()) {
        if (view != nullptr) view->show_screen(screen_request::NameWarning{true});
        return;
    }
    if (view != nullptr) view->show_screen(screen_request::DailyBriefing{today, false});
}

void GameManager::_show_home() {
    _leave_run();
    running = false;
    if (view != nullptr) view->show_screen(screen_request::Home{});
}

void GameManager::_quit_game() {
    saves.flush();
    if (view != nullptr) view->quit_game();
}

// ---- pausing ------------------------------------------------------------------------------

const RunPolicy& GameManager::policy() const {
    static const NormalRunRules normal;
    static const DailyRunRules daily;
    if (daily_mode) return daily;
    return normal;
}

GameManager::RunPhase GameManager::run_phase() const {
    if (!run_in_progress) return RunPhase::OUTSIDE;
    if (tutorial_showing) return RunPhase::TUTORIAL;
    if (storm_flush_confirm_showing) return RunPhase::FLUSH_QUESTION;
    if (pause_menu_showing) return RunPhase::PAUSED;
    // Held with no overlay up: only the Board Flush holds a run that way.
    if (!running) return RunPhase::FLUSHING;
    if (resolving_word || bomb_animating) return RunPhase::RESOLVING;
    return RunPhase::RUNNING;
}

void GameManager::_toggle_pause() {
    // Only a run on the game screen can pause; the tutorial and the Board Flush's question
    // cover the pause button.
    const RunPhase phase = run_phase();
    if (phase == RunPhase::OUTSIDE || phase == RunPhase::TUTORIAL || phase == RunPhase::FLUSH_QUESTION) return;
    if (running) {
        running = false;
        pause_menu_showing = true;
        if (view != nullptr) view->show_pause_menu();
        return;
    }
    running = true;
    pause_menu_showing = false;
    if (view != nullptr) view->reset_pause_button();
    _set_status("");
}

void GameManager::_on_focus_lost() {
    // The game may be closed or killed from the background: the newest record goes first.
    saves.flush();
    if (!running) return;
    if (clock_->monotonic_msec() - game_started_at <= FOCUS_GRACE_MSEC) return;
    _toggle_pause();
}

// ---- the first-run tutorial ---------------------------------------------------------------

void GameManager::_show_first_run_tutorial() {
    running = false;
    tutorial_step = 0;
    tutorial_showing = true;
    if (view != nullptr) view->show_first_run_tutorial();
}

void GameManager::_advance_tutorial() {
    if (!tutorial_showing) return;
    if (tutorial_step < 2) {
        ++tutorial_step;
        if (view != nullptr) view->render_tutorial_step();
        return;
    }
    run_progress.complete_tutorial();
    tutorial_showing = false;
    if (view != nullptr) view->close_tutorial();
    running = true;
    _set_status("BUILD YOUR FIRST WORD!");
}

// ---- the end of a run ---------------------------------------------------------------------

void GameManager::_game_over() {
    running = false;
    run_in_progress = false;
    const int64_t duration = std::max<int64_t>(0, clock_->monotonic_msec() - game_started_at) / 1000;
    run_duration_seconds = duration;
    _finish_recording();
    _tell(run_event::RunEnded{daily_mode, daily_mode && daily_archive_mode, daily_day, score, words_made, longest_word,
                              highest_word_score, best_combo, daily_featured_found, duration});

    if (daily_mode) {
        const std::string medal = medal_for_score(score);
        saves.record_achievement_progress(word_text::character_count(longest_word), best_combo);
        if (daily_archive_mode) {
            saves.record_daily_practice(daily_day, score, daily_featured_word, daily_featured_found);
            daily_result_medal = "PRACTICE";
            daily_result_reward = 0;
            daily_result_first_step.clear();
        } else {
            daily_result_medal = medal;
            daily_result_reward =
                saves.record_daily(daily_day, score, medal, daily_featured_word, daily_featured_found);
            daily_result_first_step = saves.record_first_step("daily");
            _keep_run_log();
            _submit_daily_score(duration);
        }
        saves.flush();
        if (view != nullptr)
            view->show_screen(
                screen_request::DailyResults{daily_result_medal, daily_result_reward, daily_result_first_step});
        return;
    }

    // The records as they stood before this run.
    const SaveManager::Records before = saves.records();
    const int64_t previous_high = before.high_score;
    const std::string& previous_longest = before.longest_word;
    const int64_t previous_combo = before.highest_combo;
    run_previous_high_score = previous_high;
    run_new_high_score = score > previous_high;
    run_new_longest_word = word_text::character_count(longest_word) > word_text::character_count(previous_longest);
    run_new_best_combo = best_combo > previous_combo;

    saves.record_game(score, longest_word, highest_word_score, best_combo, words_made, duration);
    _keep_run_log();
    _submit_normal_score(duration);
    // A finished run is on the disk before its results show.
    saves.flush();
    if (view != nullptr) view->show_screen(screen_request::RunComplete{duration});
}

}  // namespace glimdrop
