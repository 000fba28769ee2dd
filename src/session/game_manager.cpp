#include "session/game_manager.h"

#include <cmath>
#include <utility>

#include "base/word_text.h"

namespace glimdrop {

namespace {

DictionaryService make_dictionary(const std::string& word_list) {
    if (word_list.empty()) return DictionaryService();
    return DictionaryService(word_list);
}

}  // namespace

GameManager::GameManager(const std::string& save_path, const std::string& word_list, Clock* clock)
    : clock_(clock != nullptr ? clock : &system_clock_),
      saves(save_path, clock),
      sound(saves),
      run_progress(saves, [this] { return today(); }),
      run_(make_dictionary(word_list), this) {}

GameManager::~GameManager() {
    // Suspended sequences go first, while everything they might refer to still stands.
    run_.scheduler().cancel(run_.run_token());
    run_.scheduler().cancel(Scheduler::APP_TOKEN);
}

// ---- start-up ---------------------------------------------------------------------------

void GameManager::start_up() { _start_up_sequence(); }

Sequence GameManager::_start_up_sequence() {
    sound.make_players(audio);
    // The leaderboard client is attached by the application, which routes its answers to
    // on_score_submitted and to the leaderboard screens.
    if (view != nullptr) view->show_screen(screen_request::Splash{});
    // One frame, so that the splash is drawn before the loading holds the thread.
    co_await run_.scheduler().wait(0.0, Scheduler::APP_TOKEN);
    run_.load_dictionary();
    saves.load_data();
    co_await run_.scheduler().wait(START_UP_WAIT, Scheduler::APP_TOKEN);
    _open_first_screen();
}

void GameManager::_open_first_screen() {
    const StartRequest request = start_request;
    start_request = StartRequest::HOME;
    if (request == StartRequest::NORMAL_RUN) {
        start_run();
        return;
    }
    if (request == StartRequest::DAILY_CHALLENGE) {
        // Today's challenge counts once: the request can't play it twice. Home instead.
        if (saves.can_play_daily(today())) {
            start_run(true);
            return;
        }
        if (on_start_request_declined) on_start_request_declined();
    }
    show_home();
}

// ---- the day ------------------------------------------------------------------------------

int64_t GameManager::today() const {
    // Read afresh at every call: the day turns at local midnight, daylight saving included.
    const Clock& clock = *clock_;
    const double local_seconds = clock.unix_time() + static_cast<double>(clock.utc_offset_minutes()) * 60.0;
    return static_cast<int64_t>(std::floor(local_seconds / 86400.0));
}

// ---- the frame update -------------------------------------------------------------------

void GameManager::frame_update(double delta) {
    _frame_update_around_run();
    run_.advance(whole_microseconds(delta));
}

void GameManager::_frame_update_around_run() {
    _tell_save_reports();
    sound.feed_music();
    sound.feed_effects();
}

// ---- starting and leaving runs ----------------------------------------------------------

void GameManager::start_run(bool is_daily, int64_t target_day, bool archive_mode) {
    // The results of the run before are gone with it.
    daily_result_medal.clear();
    daily_result_reward = 0;
    daily_result_first_step.clear();
    score_submission = SubmissionOutcome::NONE;
    score_submission_run = 0;
    run_new_high_score = false;
    run_previous_high_score = 0;
    run_new_longest_word = false;
    run_new_best_combo = false;
    // What the run before told goes to its own screen, not to the new run's.
    hand_out_run_events();
    run_.begin(is_daily, target_day >= 0 ? target_day : today(), archive_mode);
    _begin_recording();

    const uint64_t token = run_.run_token();
    if (view != nullptr) view->show_screen(screen_request::Game{});
    if (!run_.is_current(token)) return;
    run_.open();
    // The new run's board, look and tutorial show at once.
    hand_out_run_events();
}

void GameManager::start_game() {
    if (saves.is_using_generated_name()) {
        // The warning takes the whole screen: a run paused behind it (RESTART) is left here,
        // as home would leave it, so that nothing of it plays on behind the warning.
        run_.leave();
        if (view != nullptr) view->show_screen(screen_request::NameWarning{false});
        return;
    }
    start_run();
}

void GameManager::start_daily_challenge() {
    const int64_t day = today();
    if (!saves.can_play_daily(day)) return;
    if (saves.is_using_generated_name()) {
        if (view != nullptr) view->show_screen(screen_request::NameWarning{true});
        return;
    }
    if (view != nullptr) view->show_screen(screen_request::DailyBriefing{day, false});
}

void GameManager::show_home() {
    run_.leave();
    if (view != nullptr) view->show_screen(screen_request::Home{});
}

void GameManager::quit_game() {
    saves.flush();
    if (view != nullptr) view->quit_game();
}

// ---- the end of a run ---------------------------------------------------------------------

void GameManager::on_run_over() {
    const int64_t duration = run_.run_duration_seconds();
    _finish_recording();

    if (run_.daily_mode()) {
        const std::string medal = medal_for_score(run_.score());
        saves.record_achievement_progress(word_text::character_count(run_.longest_word()), run_.best_combo());
        if (run_.daily_archive_mode()) {
            saves.record_daily_practice(run_.daily_day(), run_.score(), run_.daily_featured_word(), run_.daily_featured_found());
            daily_result_medal = "PRACTICE";
            daily_result_reward = 0;
            daily_result_first_step.clear();
        } else {
            daily_result_medal = medal;
            daily_result_reward =
                saves.record_daily(run_.daily_day(), run_.score(), medal, run_.daily_featured_word(), run_.daily_featured_found());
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
    run_new_high_score = run_.score() > previous_high;
    run_new_longest_word = word_text::character_count(run_.longest_word()) > word_text::character_count(previous_longest);
    run_new_best_combo = run_.best_combo() > previous_combo;

    saves.record_game(run_.score(), run_.longest_word(), run_.highest_word_score(), run_.best_combo(), run_.words_made(), duration);
    _keep_run_log();
    _submit_normal_score(duration);
    // A finished run is on the disk before its results show.
    saves.flush();
    if (view != nullptr) view->show_screen(screen_request::RunComplete{duration});
}

}  // namespace glimdrop
