#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/tile_data.h"
#include "dictionary/dictionary_service.h"
#include "run/board_manager.h"
#include "run/letter_supply.h"
#include "run/plain_run_progress.h"
#include "run/random_service.h"
#include "run/run_event.h"
#include "run/run_host.h"
#include "run/run_input.h"
#include "run/run_policy.h"
#include "run/run_progress.h"
#include "run/run_state.h"
#include "run/run_view.h"
#include "run/scheduler.h"
#include "run/sequence.h"
#include "run/word_powers.h"
#include "scoring/scoring_service.h"

namespace glimdrop {

// One run of the game: its board, its letters and random source, its score, timers and
// overlays, and every timed sequence it plays on its scheduler. It changes through its two
// doors, `advance` (the frame's delta) and `apply` (one typed input), and tells what happened
// as RunEvents, drained once a frame. Plain C++, without Qt and without the save: what it reads
// and moves of the player's progress comes through RunProgress; its view (RunView) is asked
// only to redraw and to show or close its overlays, every effect is an event.
// The normal and daily rules are the two policies of run_policy.h.
//
// The game's controller holds one, with the application's flow around it (game/game_manager.h);
// a run log is played back on a bare one (replay/run_replayer.h). What the holder adds comes
// through its RunHost.
//
// One class, several files, one per concern: run.cpp (starting, the frame update, pausing,
// the tutorial, the end), run_letters.cpp, run_words.cpp, run_powers.cpp, run_flush.cpp,
// run_outputs.cpp (the redraws asked of the view, the status line and the effects told) and run_doors.cpp (the two doors).
// Everything runs on one thread. Fields are public so that screens and tests can read them.
class Run : public RunState {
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

    using Unlock = RunProgress::Unlock;

    // `dictionary` is loaded by whoever holds the run. `host` may be null (nothing shown, the
    // progress in memory); it must outlive the run.
    explicit Run(DictionaryService dictionary, RunHost* host = nullptr);
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run();

    // --- owned for the whole life -------------------------------------------------------
    DictionaryService dictionary;
    ScoringService scoring;
    Scheduler scheduler;

    // Replaced at the start of every run.
    BoardManager board;
    RandomService random;

    // Non-zero: every normal run is seeded with this instead of entropy, so that a run can be
    // replayed (tests, tools, fixed screenshots). Players never set it.
    int64_t normal_run_seed = 0;

    // Every run has a token; leaving a run cancels its token's sequences.
    uint64_t run_token = 1;
    // Where the run stands: the one reading of `running`, `run_in_progress`, the sequences'
    // flags and the overlays' flags.
    RunPhase run_phase() const;
    // The rules of this kind of run (run/run_policy.h): the daily ones while `daily_mode`.
    const RunPolicy& policy() const;

    // --- the run's two doors (run_doors.cpp) ----------------------------------------------
    // One frame of the frame loop, its delta in whole microseconds: the frame update, in seconds.
    void advance(int64_t delta_microseconds);
    // One input of the player or the platform, at the moment it comes.
    void apply(const RunInput& input);
    // What happened since the last drain, oldest first. Drained once a frame.
    std::vector<RunEvent> drain_events();

    // The run's own time: the sum of every delta `advance` was given, in whole microseconds.
    // A run reads no clock: its start, its duration and the focus grace are read on this.
    int64_t time_microseconds() const { return time_microseconds_; }
    // Where the time stands before the next delta: a replay begins it where its log says the
    // run's time stood (its phase within the millisecond); tests move it by hand.
    void set_time_microseconds(int64_t microseconds) { time_microseconds_ = microseconds; }

    // Starts a run: a normal one, or the Daily Challenge of `target_day`, as practice in
    // `archive_mode` (a normal run is on `target_day` too: the day it was started). Whatever ran before is left first. The same in two halves,
    // for a holder that shows the game screen in between: `begin` (fresh state, seed, featured
    // word, opening board; nothing shown yet), then `open` (its look, its board, the tutorial).
    void start(bool is_daily, int64_t target_day, bool archive_mode);
    void begin(bool is_daily, int64_t target_day, bool archive_mode);
    void open();
    // Leaves the run where it stands: its sequences are cancelled and nothing of it acts again.
    void leave();
    // Still the run whose token this is (no run was started or left since).
    bool is_current(uint64_t token) const { return token == run_token; }

    // What the run shows on (the host's view; null: nothing).
    RunView* run_view() const { return host_ != nullptr ? host_->run_view() : nullptr; }
    // What the run reads and moves of the player's progress: the host's, or its own in memory.
    RunProgress& progress();

    // --- a run's life, the frame update (run.cpp) ---------------------------------------
    // One frame: run the due waits of the scheduler, then the run's timers and the fall of new
    // tiles. A frame whose interval began with the run standing still (paused, resolving...)
    // does not count toward the run's timers.
    void _frame_update(double delta);
    void _spawn_tile();
    void _toggle_pause();
    // The platform's notice that the application lost focus.
    void _on_focus_lost();
    void _game_over();
    void _show_first_run_tutorial();
    void _advance_tutorial();

    // --- the run's letters and dealt tiles (run_letters.cpp) -----------------------------
    void _seed_opening_board();
    std::string _next_game_letter();
    std::string _tile_form(const std::string& letter);
    std::string _take_queued_letter(bool want_vowel);
    void _refill_letter_queue();
    void _refill_minimum_tiles();

    // --- selection and submission (run_words.cpp) ---------------------------------------
    void _tap_tile(const TileRef& tile);
    void _clear_selection();
    void _submit_word();
    // The selected tiles' letters, joined, lower case.
    std::string _selected_word() const;

    // --- power tiles (run_powers.cpp) ----------------------------------------------------
    // The word spark's search over a fresh sample of candidates (run/word_spark_search.h).
    std::vector<TileRef> _find_word_spark_tiles();
    // Starts the column-clear lift; the caller waits COLUMN_CLEAR_LIFT_TIME.
    void _play_column_clear_sequence(const std::vector<TileRef>& targets);
    // The blast's draws (run/bomb_draws.h) and the start of its animations, BOMB_FUSE_TIME
    // into the blast; the caller then waits BOMB_BLAST_TIME.
    void _play_bomb_sequence(const std::vector<TileRef>& targets);

    // --- Board Flush (run_flush.cpp) -----------------------------------------------------
    void _activate_storm_flush();
    void _perform_storm_flush();
    // "NO • KEEP BOARD": back to the run as it was.
    void _decline_storm_flush();

    // --- the day (run.cpp) ---------------------------------------------------------------
    // The featured word of a day's Daily Challenge (upper case; "" when the list has none).
    std::string _daily_featured_for_day(int64_t day);

    // --- outputs (run_outputs.cpp) -------------------------------------------------------
    void _render();
    void _render_header();
    void _apply_level_theme();
    void _set_status(const std::string& text);
    void _set_status(const std::string& text, const std::string& color);
    void _show_level_burst();
    void _show_achievement_burst(const std::string& title_text, const std::string& icon);

private:
    // The letter supply over this run's queue, random source and featured word.
    LetterSupply _letter_supply();
    // Where dealt tiles go: into columns 0, 1, 2... in turn, or each into the column that the
    // random source chooses (one draw per tile).
    enum class Placement { IN_TURN, CHOSEN };
    // Deals up to `count` tiles from the letter supply, each with its kind rolled at `level`;
    // stops at the first that finds no room. Returns how many were dealt.
    int64_t _deal_tiles(int64_t count, Placement placement);
    void _shuffle_letter_queue();
    Sequence _settle_tile_after_delay(TileRef tile);
    void _trigger_word_spark(const TileRef& spark_tile);
    void _show_storm_flush_confirm();
    void _show_wait_taunt();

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

    void _leave_run();
    bool _is_current(uint64_t token) const { return is_current(token); }
    void _advance_run(double delta);
    Sequence _resolve_word(Resolution resolution);
    Sequence _word_spark_highlight(uint64_t token);
    Sequence _storm_flush_sequence(uint64_t token);

    std::vector<RunEvent> events_;
    RunHost* host_ = nullptr;
    PlainRunProgress plain_progress_;
    int64_t time_microseconds_ = 0;
};

}  // namespace glimdrop
