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
#include "run/run_setup.h"
#include "run/run_state.h"
#include "run/scheduler.h"
#include "run/sequence.h"
#include "run/word_powers.h"
#include "scoring/scoring_service.h"

namespace glimdrop {

// One run of the game: its board, its letters and random source, its score, timers and
// overlays, and every timed sequence it plays on its scheduler. It changes through its two
// doors, `advance` (the frame's delta) and `apply` (one typed input), and tells what happened
// as RunEvents, drained once a frame and after each input: what its screen draws again, what
// overlay comes or goes, every effect. Plain C++, without Qt and without the save: what it
// reads and moves of the player's progress comes through RunProgress.
// The normal and daily rules are the two policies of run_policy.h.
//
// The game's controller holds one, with the application's flow around it (game/game_manager.h);
// a run log is played back on a bare one (replay/run_replayer.h). What the holder adds comes
// through its RunHost.
//
// One class, several files, one per concern: run.cpp (starting, the frame update, pausing,
// the tutorial, the end), run_letters.cpp, run_words.cpp, run_powers.cpp, run_flush.cpp,
// run_outputs.cpp (the redraws, the status line and the effects told) and
// run_doors.cpp (the two doors). Everything runs on one thread. Its state is its own; screens,
// tools and tests read it through the const accessors named after its fields.
class Run {
public:
    using RunPhase = RunState::RunPhase;
    static constexpr double COMBO_WINDOW = RunState::COMBO_WINDOW;
    static constexpr double DAILY_DURATION = RunState::DAILY_DURATION;
    static constexpr double WAIT_TAUNT_FIRST = RunState::WAIT_TAUNT_FIRST;

    // --- constants that screens and tests read too -----------------------------------------
    static constexpr int64_t DAILY_FEATURED_BONUS = 750;
    static constexpr int64_t STORM_FLUSH_COST = 1;

    // Seconds.
    static constexpr double FREEZE_TIME = 3.0;
    static constexpr int64_t FOCUS_GRACE_MSEC = 3000;
    static constexpr int64_t POINTS_PER_LEVEL = 900;
    static constexpr int64_t OPENING_TILES = 8;
    static constexpr int64_t STORM_FLUSH_TILES = 18;

    using Unlock = RunProgress::Unlock;

    // `dictionary` is loaded by whoever holds the run. `host` may be null (the progress kept in
    // memory); it must outlive the run.
    explicit Run(DictionaryService dictionary, RunHost* host = nullptr);
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run();

    // --- the run's state, read-only (run/run_state.h says what each field is) ------------
    const std::vector<TileRef>& selected() const { return state_.selected; }
    int64_t score() const { return state_.score; }
    int64_t combo() const { return state_.combo; }
    int64_t best_combo() const { return state_.best_combo; }
    int64_t words_made() const { return state_.words_made; }
    const std::string& longest_word() const { return state_.longest_word; }
    int64_t highest_word_score() const { return state_.highest_word_score; }
    int64_t level() const { return state_.level; }
    double spawn_elapsed() const { return state_.spawn_elapsed; }
    double combo_elapsed() const { return state_.combo_elapsed; }
    bool running() const { return state_.running; }
    int64_t game_started_at() const { return state_.game_started_at; }
    int64_t last_spawned_id() const { return state_.last_spawned_id; }
    bool bomb_animating() const { return state_.bomb_animating; }
    bool resolving_word() const { return state_.resolving_word; }
    double incoming_freeze_remaining() const { return state_.incoming_freeze_remaining; }
    const std::vector<std::string>& letter_queue() const { return state_.letter_queue; }
    bool daily_mode() const { return state_.daily_mode; }
    int64_t daily_day() const { return state_.daily_day; }
    double daily_time_remaining() const { return state_.daily_time_remaining; }
    int64_t run_seed() const { return state_.run_seed; }
    const std::string& daily_featured_word() const { return state_.daily_featured_word; }
    bool daily_featured_found() const { return state_.daily_featured_found; }
    bool daily_archive_mode() const { return state_.daily_archive_mode; }
    bool word_spark_pending() const { return state_.word_spark_pending; }
    bool storm_flush_used() const { return state_.storm_flush_used; }
    double selection_wait_elapsed() const { return state_.selection_wait_elapsed; }
    double next_wait_taunt() const { return state_.next_wait_taunt; }
    bool wait_taunt_showing() const { return state_.wait_taunt_showing; }
    int64_t tutorial_step() const { return state_.tutorial_step; }
    const std::string& status_text() const { return state_.status_text; }
    const std::string& status_color() const { return state_.status_color; }
    bool run_in_progress() const { return state_.run_in_progress; }
    bool pause_menu_showing() const { return state_.pause_menu_showing; }
    bool tutorial_showing() const { return state_.tutorial_showing; }
    bool storm_flush_confirm_showing() const { return state_.storm_flush_confirm_showing; }
    int64_t run_duration_seconds() const { return state_.run_duration_seconds; }

    // --- owned for the whole life -------------------------------------------------------
    const DictionaryService& dictionary() const { return dictionary_; }
    // Loads the run's word list (done once by whoever holds the run, before its first start).
    bool load_dictionary() { return dictionary_.load_dictionary(); }
    // Another word list for the runs to come (tests and tools that play with words of their own).
    void set_dictionary(DictionaryService dictionary) { dictionary_ = std::move(dictionary); }
    const ScoringService& scoring() const { return scoring_; }
    // The waits of the run's sequences, and of the holder's own (Scheduler::APP_TOKEN).
    Scheduler& scheduler() { return scheduler_; }
    const Scheduler& scheduler() const { return scheduler_; }

    // Replaced at the start of every run.
    const BoardManager& board() const { return board_; }
    const RandomService& random() const { return random_; }

    // Non-zero: every normal run is seeded with this instead of entropy, so that a run can be
    // replayed (tests, tools, fixed screenshots). Players never set it.
    int64_t normal_run_seed() const { return normal_run_seed_; }
    void set_normal_run_seed(int64_t seed) { normal_run_seed_ = seed; }

    // Every run has a token; leaving a run cancels its token's sequences.
    uint64_t run_token() const { return run_token_; }

    // --- a run in a chosen state (run/run_setup.h) ----------------------------------------
    // For tests and the screenshot tour only, which lay out the moments they check or show:
    // `setup` copies where the run stands (its state, board and random source), `set_up` puts
    // the run in the given one where it stands. Its sequences and token are left as they are.
    // The game itself never calls either.
    RunSetup setup() const;
    void set_up(const RunSetup& setup);
    // The same in one step: `edit` changes a copy of the setup, which the run then takes.
    template <class Edit>
    void arrange(Edit&& edit) {
        RunSetup changed = setup();
        edit(changed);
        set_up(changed);
    }
    // A tile of `letter` put on top of `column` (null when the column is full).
    TileRef place_tile(const std::string& letter, int64_t column) { return board_.place(letter, column); }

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
    bool is_current(uint64_t token) const { return token == run_token_; }

    // What the run reads and moves of the player's progress: the host's, or its own in memory.
    RunProgress& progress();

    // --- selection and submission (run_words.cpp) ---------------------------------------
    // The selected tiles' letters, joined, lower case.
    std::string selected_word() const;

    // --- the day (run.cpp) ---------------------------------------------------------------
    // The featured word of a day's Daily Challenge (upper case; "" when the list has none).
    std::string daily_featured_for_day(int64_t day) const;

private:
    // --- a run's life, the frame update (run.cpp) ---------------------------------------
    // One frame (`advance`'s, in seconds): run the due waits of the scheduler, then the run's
    // timers and the fall of new tiles. A frame whose interval began with the run standing
    // still (paused, resolving...) does not count toward the run's timers.
    void frame_update(double delta);
    void spawn_tile();
    void game_over();
    void show_first_run_tutorial();

    // --- the run's letters and dealt tiles (run_letters.cpp) -----------------------------
    void seed_opening_board();
    std::string next_game_letter();
    std::string tile_form(const std::string& letter);
    std::string take_queued_letter(bool want_vowel);
    void refill_letter_queue();
    void refill_minimum_tiles();

    // --- power tiles (run_powers.cpp) ----------------------------------------------------
    // The word spark's search over a fresh sample of candidates (run/word_spark_search.h).
    std::vector<TileRef> find_word_spark_tiles();
    // Starts the column-clear lift; the caller waits COLUMN_CLEAR_LIFT_TIME.
    void play_column_clear_sequence(const std::vector<TileRef>& targets);
    // The blast's draws (run/bomb_draws.h) and the start of its animations, BOMB_FUSE_TIME
    // into the blast; the caller then waits BOMB_BLAST_TIME.
    void play_bomb_sequence(const std::vector<TileRef>& targets);

    // --- outputs told as events (run_outputs.cpp) ------------------------------------------
    // The board (and the header) to be drawn again, the header only, the look.
    void render();
    void render_header();
    void apply_level_theme();
    void set_status(const std::string& text);
    void set_status(const std::string& text, const std::string& color);
    void show_level_burst();
    void show_achievement_burst(const std::string& title_text, const std::string& icon);

    // Reached through `apply` only.
    void _tap_tile(const TileRef& tile);
    void _submit_word();
    void _toggle_pause();
    void _advance_tutorial();
    void _activate_storm_flush();
    // The platform's notice that the application lost focus.
    void _on_focus_lost();
    void _clear_selection();
    void _perform_storm_flush();
    // "NO • KEEP BOARD": back to the run as it was.
    void _decline_storm_flush();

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

    RunState state_;
    DictionaryService dictionary_;
    ScoringService scoring_;
    Scheduler scheduler_;
    BoardManager board_;
    RandomService random_;
    int64_t normal_run_seed_ = 0;
    uint64_t run_token_ = 1;

    std::vector<RunEvent> events_;
    RunHost* host_ = nullptr;
    PlainRunProgress plain_progress_;
    int64_t time_microseconds_ = 0;
};

}  // namespace glimdrop
