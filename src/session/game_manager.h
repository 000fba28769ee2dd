#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "session/game_view.h"
#include "session/leaderboard_client.h"
#include "session/replay_controls.h"
#include "session/save_run_progress.h"
#include "session/score_submitter.h"
#include "session/sound_director.h"
#include "persistence/run_log_store.h"
#include "persistence/save_manager.h"
#include "platform/audio_system.h"
#include "replay/playback_target.h"
#include "replay/run_log.h"
#include "replay/run_recorder.h"
#include "run/run.h"
#include "run/run_host.h"
#include "run/run_rules.h"

namespace glimdrop {

// The game's one controller: the run (run/run.h, `run()`) with the application's flow around it:
// start-up, home, which run to start, and where a finished run goes (the save's records, the
// run's log, the leaderboard, the results screen). It owns the save, the sound director and the
// run's progress as the save keeps it. Plain C++: screens, sound and the leaderboard are reached
// through the interfaces in `view`, `audio`, `submitter` and `leaderboard`, each null until the
// application sets it.
//
// One class, several files, one per concern: game_manager.cpp (start-up, starting runs, the
// frame update and the end of a run), progression.cpp, score_sending.cpp, records.cpp (the
// records, profile and leaderboard screens), save_notices.cpp, run_inputs.cpp (the run's doors
// as the controller keeps them) and run_recording.cpp (the run's log).
//
// Everything runs on one thread. Fields are public so that screens and tests can read them.
class GameManager : private RunHost, public PlaybackTarget {
public:
    using RunPhase = RunState::RunPhase;

    // Start-up's wait on its splash, in seconds.
    static constexpr double START_UP_WAIT = 1.15;

    // What the results screen's submission notice reads, and its colour ("#rrggbb").
    struct SubmissionNotice {
        std::string text;
        std::string color;
        bool operator==(const SubmissionNotice&) const = default;
    };
    static constexpr const char* SUBMISSION_SENDING_TEXT = "Sending your score to today's leaderboard…";
    static constexpr const char* SUBMISSION_FAILED_TEXT =
        "Your score is saved on this device, but could not reach the leaderboard.";
    static constexpr const char* SUBMISSION_ACCEPTED_TEXT = "✓ New best score posted to today's leaderboard!";
    static constexpr const char* SUBMISSION_RECEIVED_TEXT =
        "✓ Score received. Your better score is already on today's leaderboard.";
    static constexpr const char* SUBMISSION_NO_NAME_TEXT =
        "Your score is saved on this device. It was not sent to the leaderboard, because your player name is empty.";
    static constexpr const char* SUBMISSION_MUTED_COLOR = "#a8c7e8";
    static constexpr const char* SUBMISSION_FAILED_COLOR = "#ffb4a2";
    static constexpr const char* SUBMISSION_POSTED_COLOR = "#a8e6cf";

    // One row of the achievements screen: the milestone and how far the player has come.
    struct Achievement {
        std::string icon;
        std::string title;
        std::string detail;
        int64_t progress = 0;
        int64_t target = 0;
        // Unlocked while the progress reaches the target; no flag is stored.
        bool unlocked() const { return progress >= target; }
    };

    // `save_path`: the save file; `word_list`: the word list ("" for the packaged one). Neither
    // is read here: `start_up` (or a test) loads them. `clock` may be null (the system's
    // clocks); it must outlive the controller. It gives the day and the save's times; the run
    // reads none of it (its time is its frames' deltas).
    GameManager(const std::string& save_path, const std::string& word_list, Clock* clock = nullptr);
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;
    ~GameManager();

    // --- owned for the whole life ---------------------------------------------------------
    // The run: the one on the game screen, or the last one played (its results), or a fresh
    // one before the first. Started afresh in place for every run.
    Run& run() { return run_; }
    const Run& run() const { return run_; }
    // The device's local day number now: the day turns at local midnight.
    int64_t today() const;
    // The featured word of a day's Daily Challenge (upper case; "" when the list has none).
    std::string daily_featured_for_day(int64_t day) { return run_.daily_featured_for_day(day); }
private:
    SystemClock system_clock_;
    const Clock* clock_;

public:
    SaveManager saves;
    // The three players; it hears the run's sound cues (hand_out_run_events).
    SoundDirector sound;
    // What a run reads and moves of the player's progress while it is played, kept in `saves`.
    SaveRunProgress run_progress;

    // What start-up does once it has loaded, in place of showing home: the command line's
    // `--start normal|daily`. A Daily Challenge already played today is not started again:
    // start-up calls `on_start_request_declined` and shows home.
    enum class StartRequest { HOME, NORMAL_RUN, DAILY_CHALLENGE };
    StartRequest start_request = StartRequest::HOME;
    std::function<void()> on_start_request_declined;

    // Outputs; null shows, plays and sends nothing. Set by the application (tests set fakes).
    GameView* view = nullptr;
    AudioSystem* audio = nullptr;  // makes the three players at start-up
    ScoreSubmitter* submitter = nullptr;
    LeaderboardClient* leaderboard = nullptr;

    // The leaderboard's answer to this run's submission, as far as it is known.
    enum class SubmissionOutcome {
        NONE,      // nothing was sent (no run ended yet, or no name)
        SENDING,   // sent, no answer yet
        FAILED,    // the leaderboard could not be reached (or there is none)
        ACCEPTED,  // a new best score on today's board
        RECEIVED,  // received; a better score was already there
        NO_NAME,   // nothing was sent: the player's name is empty
    };

    // --- the last finished run's results, as the controller keeps them -------------------
    // Started afresh with every run. What the Daily Challenge's results show.
    std::string daily_result_medal;
    int64_t daily_result_reward = 0;
    std::string daily_result_first_step;
    SubmissionOutcome score_submission = SubmissionOutcome::NONE;
    // The run whose score was sent (its run token): its outcome counts only while that run's
    // results are the last thing the player was shown (no run started or left since).
    uint64_t score_submission_run = 0;
    // A normal run against the records as they stood before it.
    bool run_new_high_score = false;
    int64_t run_previous_high_score = 0;
    bool run_new_longest_word = false;
    bool run_new_best_combo = false;

    // --- the run's two doors, as the controller keeps them (run_inputs.cpp) ---------------
    // Each frame's delta goes into the run's log, then to the frame update.
    void advance(int64_t delta_microseconds);
    // Taken only from the log while a replay plays; recorded, then applied to the run.
    void apply(const RunInput& input);
    // What happened in the run since the last drain, oldest first. Drained once a frame.
    std::vector<RunEvent> drain_events() { return run_.drain_events(); }
    // What the run told since the last hand-out goes to the view (the game screen on show) and
    // its sound cues to the sound, in the order told: by the frame loop once a frame after
    // `advance`, and here after each input and a run's start.
    void hand_out_run_events();

    // A run log played back on the game screen (the replay window).
    Run& played_run() override { return run_; }
    void start_played_run(bool is_daily, int64_t day, bool practice) override { start_run(is_daily, day, practice); }
    void advance_played_run(int64_t delta_microseconds) override { advance(delta_microseconds); }
    void apply_logged_input(const RunInput& input) override;

    // --- start-up, a run's life, the frame update (game_manager.cpp) ------------------------
    // Start-up: sound players, splash, one frame, then the word list and the save file, then
    // 1.15 s, then home (or the run that `start_request` asks for). Its waits run on the
    // scheduler, so the frame loop must be running. Every launch goes this one way.
    void start_up();
    // One frame: the save's health, the music and the effects' tails, then the run's frame,
    // `delta` seconds to the nearest microsecond, by which the run's time moves on too. Not
    // recorded in the run's log (`advance` is the frame loop's).
    void frame_update(double delta);
    // A run on the game screen, its log begun.
    void start_run(bool is_daily = false, int64_t target_day = -1, bool archive_mode = false);
    void start_game();
    void start_daily_challenge();
    // Stops any run (its sequences are cancelled; nothing is recorded) and shows home.
    void show_home();
    void quit_game();
    // --- progression (progression.cpp) ---------------------------------------------------
    // The run achievements card's text.
    std::string run_achievements_text() const;
    // The nine achievements in the screen's order, their progress read afresh from the save
    // record (a malformed stats record is repaired on the way).
    std::vector<Achievement> achievements();

    // --- sending scores (score_sending.cpp) ------------------------------------------------
    // The leaderboard's answer. Dropped unless it answers the run whose results are showing.
    void on_score_submitted(bool success, bool accepted);
    // The submission notice for the last finished run, as it reads now; an empty text when
    // there is none (a practice run, or no run ended yet).
    SubmissionNotice leaderboard_submission_label() const;

    // --- the records, profile and leaderboard screens (records.cpp) -------------------------
    void show_scores();
    void show_achievements();
    void show_player_profile();
    void show_daily_leaderboard();
    void show_normal_leaderboard();
    // Shows today's `board` and starts its load when a leaderboard server is named.
    void show_leaderboard(Board board);
    // The client's answer to a board load, for both boards: to the leaderboard screen waiting
    // for it, if it is still on show.
    void render_daily_leaderboard(const std::vector<BoardEntry>& entries, const std::string& error);
    // Asks the leaderboard for `name` (trimmed, already checked by the profile screen) for this
    // player. The answer comes to `on_player_name_saved`, at once when nothing could be sent.
    void send_player_name(const std::string& name);
    // The client's answer to a name save: to the profile screen that asked, if it is still on
    // show; dropped otherwise, and then nothing is stored.
    void on_player_name_saved(bool success, const std::string& error);
    // DELETE MY ONLINE SCORES, confirmed: asks the leaderboard to forget this player's scores
    // and name. The answer comes to `on_player_forgotten`, at once when nothing could be sent.
    void forget_online_scores();
    void on_player_forgotten(bool success, const std::string& error);

    // --- the run's log (run_recording.cpp) --------------------------------------------------
    // Every run is recorded while it is played: its seed and what else decides it, each frame's
    // delta and each input. A run that ends is kept as `last_run_log` and handed to `run_logs`,
    // which keeps the logs worth keeping on the disk; a run left from the pause menu is dropped.
    RunRecorder recorder;
    // Set while this controller plays a run back from its log (the screen shows the replay's
    // controls): `apply` then takes only the log's inputs, never the player's presses.
    ReplayControls* replay = nullptr;
    bool replay_input_open = false;
    // Null keeps nothing on the disk (tests, tools, and a replay, which records nothing).
    RunLogStore* run_logs = nullptr;
    std::optional<RunLog> last_run_log;
    // The game's version as its logs name it.
    static constexpr const char* GAME_VERSION = "0.1";

private:
    // The controller's own steps.
    // At the end of a normal run: to today's normal board (the day the run ends).
    void _submit_normal_score(int64_t duration);
    // At the end of a counted daily run: to its challenge's daily board. Practice sends nothing.
    void _submit_daily_score(int64_t duration);
    // Tells the player, and stderr, that saving stopped working or works again: once at the
    // start of a failing streak and once at its end. Called at every frame, so a write that
    // failed on the save's writer thread is told on this one.
    void _tell_save_reports();
    static std::string _save_notice_text(const SaveWriteReport& report);
    static std::string _run_log_notice_text(const SaveWriteReport& report);
    bool _leaderboard_configured();
    void _begin_recording();
    // Before a frame: what a failed write pauses comes first, as an input, then the frame's
    // delta goes into the log.
    void _record_frame(int64_t delta_microseconds);
    void _finish_recording();
    // Hands the finished run's log to `run_logs`, once the save has recorded the run: the
    // ten best normal runs and the counted Daily Challenges are kept.
    void _keep_run_log();
    // This run's badges for the run-complete screen: a word badge, then a combo badge.
    std::vector<std::string> _run_badges() const;

    // What the controller adds to its run (RunHost).
    RunProgress* kept_progress() override { return &run_progress; }
    // The newest record goes to the disk first: the game may be closed or killed from the
    // background.
    void on_focus_lost() override { saves.flush(); }
    void on_run_left() override { recorder.abandon(); }
    // Where a finished run goes: its log, the save's records, the leaderboard, its results.
    void on_run_over() override;

    Sequence _start_up_sequence();
    void _open_first_screen();
    // What a frame moves besides the run: the save's reports, the sound's players.
    void _frame_update_around_run();

    Run run_;
};

}  // namespace glimdrop
