#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/dictionary_service.h"
#include "run/board_manager.h"
#include "base/clock.h"
#include "game/game_view.h"
#include "game/leaderboard_client.h"
#include "run/letter_supply.h"
#include "game/replay_controls.h"
#include "run/random_service.h"
#include "run/run_rules.h"
#include "game/run_state.h"
#include "run/scheduler.h"
#include "game/score_submitter.h"
#include "game/save_run_progress.h"
#include "game/sound_director.h"
#include "run/sequence.h"
#include "run/word_powers.h"
#include "base/tile_data.h"
#include "persistence/save_manager.h"
#include "replay/run_log.h"
#include "persistence/run_log_store.h"
#include "replay/run_recorder.h"
#include "platform/audio_system.h"
#include "run/run_event.h"
#include "run/run_policy.h"
#include "run/run_input.h"
#include "scoring/scoring_service.h"

namespace glimdrop {

// The game's one controller: it owns the services, holds the run's state (a RunState),
// drives a running run from the frame update and plays every timed sequence of a run through
// its one scheduler. Plain C++: screens, sound and the leaderboard are reached through the
// interfaces in `view`, `audio`, `submitter` and `leaderboard`, each null until the application
// sets it.
//
// One class, several files, one per concern: game_manager.cpp (start-up, a run's life and the
// frame update), letter_dealing.cpp, word_submission.cpp, power_tiles.cpp, storm_flush.cpp,
// daily_rules.cpp, progression.cpp, outputs.cpp (the calls to screens and leaderboard),
// score_sending.cpp, records.cpp (the records, profile and leaderboard screens), run_inputs.cpp
// (the typed inputs, run/run_input.h) and run_events.cpp (what happened, run/run_event.h).
//
// Everything runs on one thread. Fields are public so that screens and tests can read them.
class GameManager : public RunState {
public:
    // --- constants ---------------------------------------------------------------------
    static constexpr int64_t COLUMN_CLEAR_BONUS = 250;
    static constexpr int64_t PERFECT_CLEAR_BONUS = 2500;
    static constexpr int64_t DAILY_FEATURED_BONUS = 750;
    static constexpr int64_t STORM_FLUSH_COST = 1;

    // Timings of the run's sequences, in seconds.
    static constexpr double FIRST_TILE_DELAY = 0.35;
    static constexpr double SETTLE_DELAY = 0.32;
    static constexpr double RESOLVE_DELAY = 0.45;
    static constexpr double COLUMN_CLEAR_LIFT_TIME = 0.52;
    static constexpr double BOMB_FUSE_TIME = 0.35;
    static constexpr double BOMB_BLAST_TIME = 1.0;
    static constexpr double WORD_SPARK_HIGHLIGHT_TIME = 1.15;
    static constexpr double STORM_FLUSH_PAUSE = 0.34;
    static constexpr double FREEZE_TIME = 3.0;
    static constexpr double START_UP_WAIT = 1.15;
    static constexpr double WAIT_TAUNT_CARD_TIME = 2.85;  // fade in, hold, fade out
    static constexpr int64_t FOCUS_GRACE_MSEC = 3000;
    static constexpr int64_t POINTS_PER_LEVEL = 900;
    static constexpr int64_t MINIMUM_BOARD_TILES = 10;
    static constexpr int64_t OPENING_TILES = 8;
    static constexpr int64_t STORM_FLUSH_WORDS = 3;
    static constexpr int64_t STORM_FLUSH_TILES = 18;
    // Letters of a valid word that earn a word spark.
    static constexpr int64_t WORD_SPARK_EARNED_AT = 6;
    // Letters of a word that the status line and the score burst call long.
    static constexpr int64_t LONG_WORD_LETTERS = 7;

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

    using Unlock = RunProgress::Unlock;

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
    // is read here: `_start_up` (or a test) loads them. `clock` may be null (the system's
    // clocks); it must outlive the controller.
    GameManager(const std::string& save_path, const std::string& word_list, Clock* clock = nullptr);
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;
    ~GameManager();

    // --- owned for the whole life -------------------------------------------------------
    DictionaryService dictionary;
    ScoringService scoring;
    SaveManager saves;
    Scheduler scheduler;
    // The three players; it hears the run's sound cues as they are told.
    SoundDirector sound;
    // What a run reads and moves of the player's progress while it is played, kept in `saves`.
    SaveRunProgress run_progress;

    // Replaced at the start of every run.
    BoardManager board;
    RandomService random;

    // Non-zero: every normal run is seeded with this instead of entropy, so that a run can be
    // replayed (tests, tools, fixed screenshots). Players never set it.
    int64_t normal_run_seed = 0;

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

    // --- the run state (run_state.h: every field, with its value at construction) ------------
    // Every run has a token; leaving a run cancels its token's sequences.
    uint64_t run_token = 1;
    // Where the run stands: the one reading of `running`, `run_in_progress`, the sequences'
    // flags and the overlays' flags.
    RunPhase run_phase() const;
    // The rules of this kind of run (run/run_policy.h): the daily ones while `daily_mode`.
    const RunPolicy& policy() const;

    // --- the run's two doors (run_inputs.cpp) ---------------------------------------------
    // One frame of the frame loop, its delta in whole microseconds: the frame update, in seconds.
    void advance(int64_t delta_microseconds);
    // One input of the player or the platform, at the moment it comes.
    void apply(const RunInput& input);
    // What happened since the last drain, oldest first (run_events.cpp). Drained once a frame.
    std::vector<RunEvent> drain_events();

    // --- start-up, a run's life, the frame update (game_manager.cpp) ------------------------
    // Start-up: sound players, splash, one frame, then the word list and the save file, then
    // 1.15 s, then home (or the run that `start_request` asks for). Its waits run on the
    // scheduler, so the frame loop must be running. Every launch goes this one way.
    void _start_up();
    // One frame: feed the music, run the due waits of the scheduler, then the run's timers and
    // the fall of new tiles. A frame whose interval began with the run standing still (paused,
    // resolving...) does not count toward the run's timers.
    void _frame_update(double delta);
    void _start_game(bool is_daily = false, int64_t target_day = -1, bool archive_mode = false);
    void start_game();
    void start_daily_challenge();
    // Stops any run (its sequences are cancelled; nothing is recorded) and shows home.
    void _show_home();
    void _quit_game();
    void _spawn_tile();
    Sequence _settle_tile_after_delay(TileRef tile);
    void _toggle_pause();
    // The platform's notice that the application lost focus.
    void _on_focus_lost();
    void _game_over();
    void _show_first_run_tutorial();
    void _advance_tutorial();

    // --- the run's letters and dealt tiles (letter_dealing.cpp) --------------------------
    // The letter supply over this run's queue, random source and featured word.
    LetterSupply _letter_supply();
    // Where dealt tiles go: into columns 0, 1, 2... in turn, or each into the column that the
    // random source chooses (one draw per tile).
    enum class Placement { IN_TURN, CHOSEN };
    // Deals up to `count` tiles from the letter supply, each with its kind rolled at `level`;
    // stops at the first that finds no room. Returns how many were dealt.
    int64_t _deal_tiles(int64_t count, Placement placement);
    void _seed_opening_board();
    std::string _next_game_letter();
    std::string _tile_form(const std::string& letter);
    std::string _take_queued_letter(bool want_vowel);
    void _refill_letter_queue();
    void _shuffle_letter_queue();
    void _refill_minimum_tiles();

    // --- selection and submission (word_submission.cpp) ---------------------------------
    void _tap_tile(const TileRef& tile);
    void _clear_selection();
    void _submit_word();
    // The selected tiles' letters, joined, lower case.
    std::string _selected_word() const;

    // --- power tiles (power_tiles.cpp) ---------------------------------------------------
    // The word spark's search over a fresh sample of candidates (run/word_spark_search.h).
    std::vector<TileRef> _find_word_spark_tiles();
    void _trigger_word_spark(const TileRef& spark_tile);
    // Starts the column-clear lift; the caller waits COLUMN_CLEAR_LIFT_TIME.
    void _play_column_clear_sequence(const std::vector<TileRef>& targets);
    // The blast's draws (run/bomb_draws.h) and the start of its animations, BOMB_FUSE_TIME
    // into the blast; the caller then waits BOMB_BLAST_TIME.
    void _play_bomb_sequence(const std::vector<TileRef>& targets);

    // --- Board Flush (storm_flush.cpp) ---------------------------------------------------
    void _activate_storm_flush();
    void _show_storm_flush_confirm();
    void _perform_storm_flush();
    // "NO • KEEP BOARD": back to the run as it was.
    void _decline_storm_flush();

    // --- daily rules (daily_rules.cpp) ---------------------------------------------------
    int64_t _today_number() const;
    std::string _daily_featured_for_day(int64_t day);

    // --- progression (progression.cpp) ---------------------------------------------------
    // This run's badges for the run-complete screen: a word badge, then a combo badge.
    std::vector<std::string> _run_badges() const;
    // The run achievements card's text.
    std::string _run_achievements_text() const;
    // The nine achievements in the screen's order, their progress read afresh from the save
    // record (a malformed stats record is repaired on the way).
    std::vector<Achievement> _achievements();

    // --- outputs (outputs.cpp) -----------------------------------------------------------
    void _render();
    void _render_header();
    void _apply_level_theme();
    void _set_status(const std::string& text);
    void _set_status(const std::string& text, const std::string& color);
    void _show_wait_taunt();
    void _show_score_burst(int64_t points, bool double_word, bool long_word, bool bomb = false, int64_t bomb_count = 0);
    void _show_level_burst();
    void _show_achievement_burst(const std::string& title_text, const std::string& icon);
    // --- sending scores (score_sending.cpp) ------------------------------------------------
    // At the end of a normal run: to today's normal board (the day the run ends).
    void _submit_normal_score(int64_t duration);
    // At the end of a counted daily run: to its challenge's daily board. Practice sends nothing.
    void _submit_daily_score(int64_t duration);
    // The leaderboard's answer. Dropped unless it answers the run whose results are showing.
    void _on_score_submitted(bool success, bool accepted);
    // The submission notice for the last finished run, as it reads now; an empty text when
    // there is none (a practice run, or no run ended yet).
    SubmissionNotice _leaderboard_submission_label() const;

    // --- the save file's health (save_notices.cpp) -------------------------------------------
    // Tells the player, and stderr, that saving stopped working or works again: once at the
    // start of a failing streak and once at its end. Called at every frame, so a write that
    // failed on the save's writer thread is told on this one.
    void _tell_save_reports();
    static std::string _save_notice_text(const SaveWriteReport& report);
    static std::string _run_log_notice_text(const SaveWriteReport& report);

    // --- the records, profile and leaderboard screens (records.cpp) -------------------------
    void _show_scores();
    void _show_achievements();
    void _show_player_profile();
    void _show_daily_leaderboard();
    void _show_normal_leaderboard();
    // Shows today's `board` and starts its load when a leaderboard server is named.
    void _show_leaderboard(Board board);
    bool _leaderboard_configured();
    // The client's answer to a board load, for both boards: to the leaderboard screen waiting
    // for it, if it is still on show.
    void _render_daily_leaderboard(const std::vector<BoardEntry>& entries, const std::string& error);
    // Asks the leaderboard for `name` (trimmed, already checked by the profile screen) for this
    // player. The answer comes to `_on_player_name_saved`, at once when nothing could be sent.
    void _send_player_name(const std::string& name);
    // The client's answer to a name save: to the profile screen that asked, if it is still on
    // show; dropped otherwise, and then nothing is stored.
    void _on_player_name_saved(bool success, const std::string& error);
    // DELETE MY ONLINE SCORES, confirmed: asks the leaderboard to forget this player's scores
    // and name. The answer comes to `_on_player_forgotten`, at once when nothing could be sent.
    void _forget_online_scores();
    void _on_player_forgotten(bool success, const std::string& error);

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
    void _begin_recording();
    // Before a frame: what a failed write pauses comes first, as an input, then the frame's
    // delta goes into the log.
    void _record_frame(int64_t delta_microseconds);
    void _finish_recording();
    // Hands the finished run's log to `run_logs`, once the save has recorded the run: the
    // ten best normal runs and the counted Daily Challenges are kept.
    void _keep_run_log();

    const Clock& clock() const { return *clock_; }

private:
    struct Resolution {
        uint64_t token = 0;
        std::string word;
        int64_t points = 0;
        WordPowers powers;
        std::array<int64_t, BoardManager::COLUMN_COUNT> heights{};
        bool featured = false;
        std::optional<Unlock> unlock;
        std::string first_step;
    };

    // Tells what happened: kept until the next drain.
    void _tell(RunEvent event);
    static std::vector<int64_t> _ids(const std::vector<TileRef>& tiles);

    Sequence _start_up_sequence();
    void _open_first_screen();
    void _advance_run(double delta);
    Sequence _resolve_word(Resolution resolution);
    Sequence _word_spark_highlight(uint64_t token);
    Sequence _storm_flush_sequence(uint64_t token);
    void _leave_run();
    bool _is_current(uint64_t token) const { return token == run_token; }

    std::vector<RunEvent> events_;

    std::unique_ptr<SystemClock> own_clock_;
    Clock* clock_ = nullptr;
};

}  // namespace glimdrop
