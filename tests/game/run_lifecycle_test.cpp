// A run's life: start-up, starting a run, the frame update's timers and falls, pausing, focus
// loss, the end of a run, and leaving a run while its sequences still wait.

#include "game_test_support.h"

#include "persistence/save_values.h"

namespace glimdrop {
namespace {

using testing::Harness;

int64_t tile_count(const BoardManager& board) { return static_cast<int64_t>(board.all_tiles().size()); }

// Start-up is spread over frames: _start_up only shows the splash, the first frame loads the word
// list and the save, and home follows after a wait. Checking the empty dictionary and the absent
// save file first proves that nothing was loaded ahead of that frame.
TEST(RunLifecycle, StartUpShowsSplashThenLoadsOneFrameLaterThenHomeAfterItsWait) {
    testing::TempDir dir;
    ManualClock clock;
    testing::RecordingView view;
    testing::RecordingSound sound;
    const auto list = dir.path() / "words.txt";
    {
        // The inner scope closes the stream, so the words are on disk before the game opens the
        // list.
        std::ofstream out(list);
        out << "cat\nstones\n";
    }
    GameManager gm((dir.path() / "save.json").string(), list.string(), &clock);
    gm.view = &view;
    gm.sound = &sound;

    gm._start_up();
    EXPECT_EQ(sound.events, (std::vector<std::string>{"setup"}));
    EXPECT_EQ(view.events, (std::vector<std::string>{"splash"}));
    EXPECT_TRUE(gm.dictionary.valid_words.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "save.json"));

    gm._frame_update(1.0 / 60.0);  // the splash's frame: then the word list and the save load
    EXPECT_TRUE(gm.dictionary.is_valid_word("cat"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "save.json"));
    EXPECT_EQ(view.count("home"), 0);

    // Home is still absent 1.14 s after the loading frame and is there at 1.15 s.
    gm._frame_update(1.14);
    EXPECT_EQ(view.count("home"), 0);
    gm._frame_update(0.01);
    EXPECT_EQ(view.events.back(), "home");
    EXPECT_FALSE(gm.running);
    // The music is fed on every frame, with no run.
    EXPECT_EQ(sound.music_frames, 3);
}

TEST(RunLifecycle, SpawnIntervalFollowsTheLevel) {
    Harness h;
    // The interval starts at 2.8 s and loses 0.15 s a level, down to a floor of 0.8 s. Level 14
    // gives 2.8 - 13 * 0.15 = 0.85; level 15 would give 0.7 and is held at 0.8, as is level 40.
    const std::vector<std::pair<int64_t, double>> table = {
        {1, 2.8},  {2, 2.65}, {3, 2.5},  {4, 2.35},  {5, 2.2},  {6, 2.05}, {7, 1.9},  {8, 1.75},
        {9, 1.6},  {10, 1.45}, {11, 1.3}, {12, 1.15}, {13, 1.0}, {14, 0.85}, {15, 0.8}, {40, 0.8},
    };
    for (const auto& [level, seconds] : table) {
        h.gm->level = level;
        // The tolerance allows for rounding, because steps of 0.15 have no exact binary form.
        EXPECT_NEAR(h.gm->_spawn_interval(), seconds, 1e-12) << "level " << level;
    }
}

// Every field is first given a value that a fresh run must not have, so a field that _start_game
// forgets keeps its old value and fails.
TEST(RunLifecycle, StartingARunResetsEveryRunField) {
    Harness h;
    GameManager& gm = *h.gm;
    // Without this the tutorial would open and the run would not be running after _start_game.
    gm.saves.complete_tutorial();
    gm.score = 5000;
    gm.combo = 4;
    gm.best_combo = 6;
    gm.level = 7;
    gm.words_made = 9;
    gm.longest_word = "STONES";
    gm.highest_word_score = 800;
    gm.word_spark_pending = true;
    gm.storm_flush_used = true;
    gm.incoming_freeze_remaining = 2.0;
    gm.wait_taunt_showing = true;
    gm.next_wait_taunt = 7.0;
    gm.selection_wait_elapsed = 3.0;
    gm.resolving_word = true;
    gm.bomb_animating = true;
    gm.status_text = "NICE WORD!";
    gm.status_color = "#ffd166";
    gm.letter_queue = {"A", "B"};

    gm._start_game();
    EXPECT_TRUE(gm.running);
    EXPECT_FALSE(gm.resolving_word);
    EXPECT_FALSE(gm.bomb_animating);
    EXPECT_EQ(gm.score, 0);
    EXPECT_EQ(gm.combo, 0);
    EXPECT_EQ(gm.best_combo, 1);
    EXPECT_EQ(gm.level, 1);
    EXPECT_EQ(gm.words_made, 0);
    EXPECT_EQ(gm.longest_word, "");
    EXPECT_EQ(gm.highest_word_score, 0);
    EXPECT_FALSE(gm.word_spark_pending);
    EXPECT_FALSE(gm.storm_flush_used);
    EXPECT_EQ(gm.incoming_freeze_remaining, 0.0);
    EXPECT_FALSE(gm.wait_taunt_showing);
    EXPECT_EQ(gm.next_wait_taunt, 4.4);
    EXPECT_EQ(gm.selection_wait_elapsed, 0.0);
    // At level 1's interval of 2.8 s this leaves 0.35 s until the first tile.
    EXPECT_NEAR(gm.spawn_elapsed, 2.45, 1e-12);
    // The combo window starts as already used up, so no combo time is open before the first word.
    EXPECT_EQ(gm.combo_elapsed, GameManager::COMBO_WINDOW);
    EXPECT_EQ(gm.game_started_at, h.clock.msec);
    EXPECT_EQ(gm.last_spawned_id, -1);
    EXPECT_FALSE(gm.daily_mode);
    EXPECT_EQ(gm.daily_featured_word, "");
    // A normal run also carries today's day number, here that of the harness clock.
    EXPECT_EQ(gm.daily_day, 19877);
    EXPECT_EQ(gm.status_text, "");
    EXPECT_EQ(gm.status_color, "");

    // The opening board: ids 1 to 8, two tiles in columns 0 and 1, none falling, only the
    // kinds that level 1 deals.
    const TileList tiles = gm.board.all_tiles();
    ASSERT_EQ(tiles.size(), 8u);
    // Eight tiles over six columns: one each, and the two left over go to columns 0 and 1.
    const std::vector<int64_t> heights = {2, 2, 1, 1, 1, 1};
    for (int64_t column = 0; column < 6; ++column) EXPECT_EQ(gm.board.height(column), heights[column]);
    std::vector<int64_t> ids;
    for (const TileRef& tile : tiles) {
        ids.push_back(tile->tile_id);
        EXPECT_FALSE(tile->falling);
        EXPECT_TRUE(tile->special_type == TileType::NORMAL || tile->special_type == TileType::DOUBLE_SCORE);
    }
    // The board's order is not the order of the ids, so they are sorted before the comparison.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The screen: built, themed, drawn; no tutorial once it is complete.
    EXPECT_EQ(h.view.only({"game_screen", "theme", "render", "tutorial"}),
              (std::vector<std::string>{"game_screen", "theme", "render"}));
}

// Walks the spawn and settle timers with frames that stop 0.01 s short of a limit and then reach
// it, which pins each limit from both sides.
TEST(RunLifecycle, FirstTileFallsAfterAThirdOfASecondThenEveryIntervalAndSettles) {
    Harness h;
    GameManager& gm = *h.gm;
    gm.saves.complete_tutorial();
    gm._start_game();

    h.frame(0.34);
    EXPECT_EQ(tile_count(gm.board), 8);
    h.frame(0.01);
    ASSERT_EQ(tile_count(gm.board), 9);
    EXPECT_EQ(gm.last_spawned_id, 9);
    TileRef fallen;
    // The opening board took ids 1 to 8, so the first spawned tile is number 9.
    for (const TileRef& tile : gm.board.all_tiles()) {
        if (tile->tile_id == 9) fallen = tile;
    }
    ASSERT_TRUE(fallen);
    EXPECT_TRUE(fallen->falling);
    // A falling tile can't be tapped.
    gm._tap_tile(fallen);
    EXPECT_TRUE(gm.selected.empty());

    // The tile still falls 0.31 s after its spawn and has settled at 0.32 s; settling also resets
    // last_spawned_id to -1.
    h.frame(0.31);
    EXPECT_TRUE(fallen->falling);
    h.frame(0.01);
    EXPECT_FALSE(fallen->falling);
    EXPECT_EQ(gm.last_spawned_id, -1);

    // The next tile after 2.8 s of running time; the overshoot is dropped, not carried.
    h.frame(2.8 - 0.32 - 0.01);
    // The frames since the spawn add up to 2.79 s, just short of the interval.
    EXPECT_EQ(tile_count(gm.board), 9);
    // This frame ends 3.29 s after the last spawn. The timer restarts at 0 rather than at the 0.49
    // s overshoot, and the next 2.79 s without a tile confirm it.
    h.frame(0.5);
    EXPECT_EQ(tile_count(gm.board), 10);
    EXPECT_EQ(gm.spawn_elapsed, 0.0);
    h.frame(2.79);
    EXPECT_EQ(tile_count(gm.board), 10);
    h.frame(0.01);
    EXPECT_EQ(tile_count(gm.board), 11);

    // From level 15 on, every 0.8 s; at most one tile a frame.
    gm.level = 15;
    gm.spawn_elapsed = 0.0;
    h.frame(0.79);
    EXPECT_EQ(tile_count(gm.board), 11);
    // The timer stands at 5.79 s after this frame, enough for seven intervals of 0.8 s, yet a
    // single tile falls.
    h.frame(5.0);
    EXPECT_EQ(tile_count(gm.board), 12);
}

// The tutorial opens over a board that is already dealt and keeps running false until its last
// step is left.
TEST(RunLifecycle, TutorialHoldsTheRunUntilStartRun) {
    Harness h;
    GameManager& gm = *h.gm;
    gm._start_game();
    EXPECT_FALSE(gm.running);
    EXPECT_EQ(gm.tutorial_step, 0);
    EXPECT_EQ(h.view.events.back(), "tutorial");

    // Ten seconds would bring several tiles in a running run; here the count stays at the opening
    // eight.
    h.run_for(10.0);
    EXPECT_EQ(tile_count(gm.board), 8);
    // Nothing but START RUN leaves it: the pause button is covered, focus loss does nothing.
    gm._toggle_pause();
    gm._on_focus_lost();
    EXPECT_FALSE(gm.running);
    EXPECT_EQ(h.view.count("pause_menu"), 0);

    // Two calls move from step 0 to step 2. The third closes the tutorial, saves its completion
    // and sets the run going.
    gm._advance_tutorial();
    gm._advance_tutorial();
    EXPECT_EQ(gm.tutorial_step, 2);
    EXPECT_FALSE(gm.running);
    gm._advance_tutorial();
    EXPECT_TRUE(gm.running);
    EXPECT_TRUE(SaveValues::flag(gm.saves.data, "tutorial_complete", false));
    EXPECT_EQ(gm.status_text, "BUILD YOUR FIRST WORD!");
    EXPECT_EQ(h.view.only({"tutorial"}), (std::vector<std::string>{"tutorial", "tutorial_step", "tutorial_step",
                                                                    "tutorial_closed"}));

    // The first tile still needs the full 0.35 s, so the time spent in the tutorial did not count
    // towards it.
    h.frame(0.34);
    EXPECT_EQ(tile_count(gm.board), 8);
    h.frame(0.01);
    EXPECT_EQ(tile_count(gm.board), 9);

    // The next normal run has no tutorial; a Daily Challenge never has one.
    h.view.events.clear();
    gm._start_game();
    EXPECT_EQ(h.view.count("tutorial"), 0);
}

// The tutorial of a new harness is not complete yet, so it is the daily mode alone that keeps it
// closed here.
TEST(RunLifecycle, DailyChallengeNeverOpensTheTutorial) {
    Harness h;
    h.gm->_start_game(true, 19877, false);
    EXPECT_TRUE(h.gm->running);
    EXPECT_EQ(h.view.count("tutorial"), 0);
}

TEST(RunLifecycle, FreezeHoldsTilesAndTheDueTileFallsTheFrameAfterItEnds) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    // Only 0.1 s short of the 2.8 s interval, so the tile falls due early in the freeze and has to
    // be held back.
    gm.spawn_elapsed = 2.7;
    gm.incoming_freeze_remaining = 3.0;
    gm.combo = 2;
    gm.combo_elapsed = 3.5;

    // Brings combo_elapsed from 3.5 to 4.0 s, the end of the combo window.
    h.frame(0.5);
    EXPECT_EQ(gm.combo, 0);  // the combo lapses during a freeze
    EXPECT_NEAR(gm.incoming_freeze_remaining, 2.5, 1e-12);
    // Five more frames of 0.5 s use up the remaining 2.5 s of freeze exactly.
    for (int i = 0; i < 5; ++i) h.frame(0.5);
    EXPECT_EQ(gm.incoming_freeze_remaining, 0.0);
    EXPECT_TRUE(gm.board.is_empty());  // the frame in which it runs out drops nothing
    // The spawn timer ran on during the freeze: 2.7 s plus this 0.01 s alone would not reach 2.8,
    // but a tile falls at once.
    h.frame(0.01);
    EXPECT_EQ(tile_count(gm.board), 1);
}

TEST(RunLifecycle, ComboLapsesAtFourSecondsOfRunningTime) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    gm.incoming_freeze_remaining = 100.0;  // no tiles meanwhile
    gm.combo = 3;
    gm.combo_elapsed = 0.0;
    // The combo holds just below four seconds, and one more frame of 1/60 s carries it past the
    // limit.
    h.run_for(3.99);
    EXPECT_EQ(gm.combo, 3);
    h.run_for(1.0 / 60.0);
    EXPECT_EQ(gm.combo, 0);
}

TEST(RunLifecycle, DailyClockRunsOnlyWhileTheRunAdvancesAndEndsTheRunWithoutATile) {
    Harness h;
    GameManager& gm = *h.gm;
    gm._start_game(true, 19877, true);
    EXPECT_EQ(gm.daily_time_remaining, 180.0);

    h.frame(0.5);
    EXPECT_NEAR(gm.daily_time_remaining, 179.5, 1e-9);
    // The clock must stand still in both states that stop a run, a pause and a word being
    // resolved. Ten seconds pass in each, and 179.5 s remain after both.
    gm._toggle_pause();
    h.frame(10.0);
    EXPECT_NEAR(gm.daily_time_remaining, 179.5, 1e-9);
    gm._toggle_pause();
    gm.resolving_word = true;
    h.frame(10.0);
    EXPECT_NEAR(gm.daily_time_remaining, 179.5, 1e-9);
    gm.resolving_word = false;
    gm.incoming_freeze_remaining = 3.0;
    h.frame(1.0);
    EXPECT_NEAR(gm.daily_time_remaining, 178.5, 1e-9);  // a freeze doesn't stop the clock

    gm.incoming_freeze_remaining = 0.0;
    // The clock and a due tile meet in one frame. The clock has to win: the run ends with the tile
    // count unchanged, so no last tile can fall after time is up.
    gm.daily_time_remaining = 0.5;
    gm.spawn_elapsed = 100.0;  // a tile is due in this very frame
    const int64_t tiles = tile_count(gm.board);
    h.view.events.clear();
    h.frame(0.5);
    EXPECT_FALSE(gm.running);
    EXPECT_EQ(gm.daily_time_remaining, 0.0);
    EXPECT_EQ(tile_count(gm.board), tiles);
    EXPECT_EQ(h.view.only({"daily_results"}), (std::vector<std::string>{"daily_results:PRACTICE,0,"}));

    // A whole daily run in frames of 1/60 s ends on the frame that reaches 180 s.
    h.gm->_start_game(true, 19877, true);
    // Keeps tiles from falling. At 2.8 s each, about 64 would come in 180 s, more than the 60
    // places of the board, and the run would end as full before the clock ran out.
    h.gm->incoming_freeze_remaining = 1e9;
    h.run_for(179.99);
    EXPECT_TRUE(h.gm->running);
    h.run_for(1.0 / 60.0);
    EXPECT_FALSE(h.gm->running);
}

TEST(RunLifecycle, FocusLossPausesOnlyARunningRunAfterThreeSeconds) {
    Harness h;
    GameManager& gm = *h.gm;
    gm.saves.complete_tutorial();
    gm._on_focus_lost();  // outside a run
    EXPECT_EQ(h.view.count("pause_menu"), 0);

    gm._start_game();
    // The limit is strict: at exactly 3000 ms after the start focus loss is ignored, and at 3001
    // ms it pauses.
    h.clock.msec = gm.game_started_at + 3000;
    gm._on_focus_lost();
    EXPECT_TRUE(gm.running);
    h.clock.msec = gm.game_started_at + 3001;
    gm._on_focus_lost();
    EXPECT_FALSE(gm.running);
    EXPECT_EQ(h.view.count("pause_menu"), 1);
    // Focus loss must not act as a toggle, or losing it a second time would resume the paused run.
    gm._on_focus_lost();  // while paused
    EXPECT_EQ(h.view.count("pause_menu"), 1);
    EXPECT_FALSE(gm.running);

    // RESUME: running again, the pause button's caption back, the status line emptied.
    gm.status_text = "NICE WORD!";
    // The same call pauses and resumes; which one it does depends on the state of the run.
    gm._toggle_pause();
    EXPECT_TRUE(gm.running);
    EXPECT_EQ(gm.status_text, "");
    EXPECT_EQ(h.view.count("pause_button"), 1);
}

TEST(RunLifecycle, TileWhoseSettleCameDuringAPauseSettlesWhenTheRunGoesOn) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    // Far past any interval, so the very next frame spawns a tile.
    gm.spawn_elapsed = 100.0;
    h.frame(0.01);
    ASSERT_EQ(tile_count(gm.board), 1);
    const TileRef tile = gm.board.all_tiles().front();
    EXPECT_TRUE(tile->falling);

    gm._toggle_pause();
    // Two seconds go well past the 0.32 s a tile needs to settle, but the tile stays as it is
    // while the run is paused.
    h.run_for(2.0);
    EXPECT_TRUE(tile->falling);
    EXPECT_EQ(gm.last_spawned_id, tile->tile_id);

    gm._toggle_pause();
    // The tile has had only a short frame of running time since its spawn, far less than 0.32 s,
    // and settles nevertheless: the time of the pause counted, and only the settling itself was
    // put off.
    h.frame(0.01);
    EXPECT_FALSE(tile->falling);
    EXPECT_EQ(gm.last_spawned_id, -1);
}

// A twin generator shows which draws a taunt makes and in what order: first the wait until the
// next taunt, then the index of the text. Swapping them would change every later random result of
// a seeded run.
TEST(RunLifecycle, WaitingTauntAfterFourAndAHalfSecondsOfHeldSelectionDrawsInOrder) {
    Harness h;
    h.start_normal_on_empty_board(7);
    GameManager& gm = *h.gm;
    gm.incoming_freeze_remaining = 1e9;  // no tiles meanwhile: only the taunt draws
    const TileRef a = h.put("C", 0);
    const TileRef b = h.put("A", 1);
    gm._tap_tile(a);
    h.run_for(3.0);
    gm._tap_tile(b);  // a tap starts the wait again
    // Stops one frame before the 4.4 s limit, counted from the second tap, so that the twin can be
    // copied just ahead of the frame that draws.
    h.run_for(4.4 - 1.0 / 60.0);
    EXPECT_EQ(h.view.count("taunt:"), 0);

    RandomGenerator twin = gm.random.rng;
    h.frame();
    const double expected_wait = twin.randf_range(5.8, 8.6);
    const int64_t expected_index = twin.randi_range(0, 39);
    EXPECT_EQ(gm.next_wait_taunt, expected_wait);
    EXPECT_EQ(h.view.only({"taunt:"}),
              (std::vector<std::string>{std::string("taunt:") + GameManager::WAIT_TAUNTS[expected_index]}));
    EXPECT_TRUE(gm.wait_taunt_showing);
    EXPECT_EQ(gm.random.rng.next_u32(), twin.next_u32());

    // The card's life is 2.85 s; the next taunt comes after the drawn wait, not before.
    h.run_for(2.85);
    EXPECT_FALSE(gm.wait_taunt_showing);
    // Ends 0.1 s before the drawn wait is over, and the next call goes 0.1 s past it. The wait is
    // at least 5.8 s, so the first card, gone after 2.85 s, never overlaps the second.
    h.run_for(expected_wait - 2.85 - 0.1);
    EXPECT_EQ(h.view.count("taunt:"), 1);
    h.run_for(0.2);
    EXPECT_EQ(h.view.count("taunt:"), 2);

    // One tile selected: the wait goes back to 4.4.
    gm._tap_tile(b);
    h.frame();
    EXPECT_EQ(gm.next_wait_taunt, 4.4);
    EXPECT_EQ(gm.selection_wait_elapsed, 0.0);
}

TEST(RunLifecycle, WaitingTauntSkipsItsTextOnAFullBoardButDrawsTheNextWait) {
    // The two sides of the limit: with 36 tiles the taunt is shown, with 37 it is not.
    for (const int tiles : {36, 37}) {
        Harness h;
        h.start_normal_on_empty_board(11);
        GameManager& gm = *h.gm;
        gm.incoming_freeze_remaining = 1e9;
        // Fills the columns in turn: 36 tiles make six in each column, and the 37th goes on column
        // 0.
        for (int i = 0; i < tiles; ++i) h.put("E", i % 6);
        gm._tap_tile(gm.board.columns[0][0]);
        gm._tap_tile(gm.board.columns[1][0]);
        h.run_for(4.4 - 1.0 / 60.0);
        RandomGenerator twin = gm.random.rng;
        h.frame();
        twin.randf_range(5.8, 8.6);
        // The wait is drawn in both cases, the text's index only when a text is shown. One draw
        // too many or too few would put the game out of step with the twin.
        if (tiles == 36) twin.randi_range(0, 39);
        EXPECT_EQ(gm.random.rng.next_u32(), twin.next_u32()) << tiles << " tiles";
        EXPECT_EQ(h.view.count("taunt:"), tiles == 36 ? 1 : 0);
        EXPECT_EQ(gm.wait_taunt_showing, tiles == 36);
    }
}

// A normal run ends when a tile is due and the board has no room for it. The frame then records
// the run, submits the score and builds the final screen, in that order.
TEST(RunLifecycle, FullBoardEndsANormalRunAndRecordsIt) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    h.gm->submitter = nullptr;  // no leaderboard: the submission fails at once
    // Ten tiles in each of the six columns fill the board.
    for (int i = 0; i < 60; ++i) h.put("E", i % 6);
    gm.score = 1200;
    gm.words_made = 4;
    gm.longest_word = "STONES";
    gm.best_combo = 3;
    gm.highest_word_score = 400;
    gm.saves.data["high_score"] = 1200;  // equal is not a new best
    // 65.9 s of play are recorded as 65: the duration is cut to whole seconds, not rounded.
    h.clock.msec = gm.game_started_at + 65'900;
    gm.spawn_elapsed = 100.0;
    h.view.events.clear();
    // A frame of no length is enough, since the spawn timer is already past its interval.
    gm._frame_update(0.0);

    EXPECT_FALSE(gm.running);
    EXPECT_EQ(gm.run_duration_seconds, 65);
    EXPECT_FALSE(gm.run_new_high_score);
    EXPECT_EQ(gm.run_previous_high_score, 1200);
    // The new save holds no longest word or best combo that these values fail to beat, so both
    // count as records while the equal high score does not.
    EXPECT_TRUE(gm.run_new_longest_word);
    EXPECT_TRUE(gm.run_new_best_combo);
    const nlohmann::json& top = gm.saves.data["recent_scores"];
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(SaveValues::whole(top[0], "score", 0), 1200);
    EXPECT_EQ(SaveValues::whole(top[0], "duration", 0), 65);
    EXPECT_EQ(SaveValues::text(gm.saves.data, "longest_word", ""), "STONES");
    // Sent (here: failed at once, with no leaderboard) before the screen is built.
    EXPECT_EQ(h.view.only({"submitted", "run_complete"}),
              (std::vector<std::string>{"submitted:0,0", "run_complete:65"}));
    EXPECT_EQ(gm.score_submission, GameManager::SubmissionOutcome::FAILED);
}

// The board's day is read from the clock when the run ends, not when it starts: the run began on
// day 19877 and is sent to 19878.
TEST(RunLifecycle, NormalRunSendsItsScoreToTodaysBoard) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    gm.score = 640;
    gm.words_made = 3;
    h.clock.msec = gm.game_started_at + 12'345;
    h.clock.unix_seconds += 86400.0;  // the run crossed midnight: the new day's board
    gm._game_over();
    ASSERT_EQ(h.submitter.sent.size(), 1u);
    const auto& sent = h.submitter.sent[0];
    EXPECT_EQ(sent.board, "normal");
    EXPECT_EQ(sent.day, 19878);
    EXPECT_EQ(sent.payload["score"], 640);
    EXPECT_EQ(sent.payload["words"], 3);
    EXPECT_EQ(sent.payload["duration"], 12);
    EXPECT_EQ(sent.payload["player_id"], gm.saves.data["player_id"]);
    EXPECT_EQ(sent.payload["name"], gm.saves.data["player_name"]);
    // This field belongs to the daily board alone and must be absent here, not merely false.
    EXPECT_FALSE(sent.payload.contains("featured_found"));
    EXPECT_EQ(gm.score_submission, GameManager::SubmissionOutcome::SENDING);

    // The first flag says that the submission arrived and the second that the score was taken.
    // Arriving without being taken gives RECEIVED, and both together give ACCEPTED.
    gm._on_score_submitted(true, false);
    EXPECT_EQ(gm.score_submission, GameManager::SubmissionOutcome::RECEIVED);
    gm._on_score_submitted(true, true);
    EXPECT_EQ(gm.score_submission, GameManager::SubmissionOutcome::ACCEPTED);
}

TEST(RunLifecycle, DailyEndsRecordTheirKindAndLeaveNormalRecordsAlone) {
    struct Case {
        bool practice;
        int64_t score;
        std::string results;
        size_t sent;
    };
    // One run that earns a medal, one that ends below any, and one practice run whose high score
    // still earns neither medal nor reward and is not sent.
    const std::vector<Case> cases = {
        {false, 1300, "daily_results:SILVER,2,DAILY STARTER", 1},
        {false, 599, "daily_results:NONE,0,DAILY STARTER", 1},
        {true, 2500, "daily_results:PRACTICE,0,", 0},
    };
    for (const Case& c : cases) {
        Harness h;
        GameManager& gm = *h.gm;
        const int64_t charges = SaveValues::whole(gm.saves.data, "storm_charges", 0);
        // The day is one before the harness clock's 19877, so the checks below show that history
        // and submission use the day the run was started for.
        gm._start_game(true, 19876, c.practice);
        gm.score = c.score;
        gm.longest_word = "GARDENS";
        gm.best_combo = 4;
        h.view.events.clear();
        gm._game_over();
        EXPECT_EQ(h.view.only({"daily_results"}), (std::vector<std::string>{c.results}));
        EXPECT_EQ(h.submitter.sent.size(), c.sent);
        const nlohmann::json& history = gm.saves.data["daily_history"];
        ASSERT_EQ(history.size(), 1u);
        EXPECT_EQ(SaveValues::flag(history[0], "practice", false), c.practice);
        EXPECT_EQ(SaveValues::whole(history[0], "day", 0), 19876);
        EXPECT_EQ(SaveValues::text(history[0], "featured_word", ""), run_time::upper(gm.daily_featured_word));
        // Achievement progress counts in every daily run.
        EXPECT_EQ(SaveValues::whole(gm.saves.achievement_stats(), "max_word_length", 0), 7);
        EXPECT_EQ(SaveValues::whole(gm.saves.achievement_stats(), "max_combo", 0), 4);
        // The fallback of -1 differs from the expected 0, so a missing key would fail instead of
        // passing unnoticed.
        EXPECT_EQ(SaveValues::whole(gm.saves.data, "high_score", -1), 0);
        EXPECT_TRUE(gm.saves.data["recent_scores"].empty());
        // A practice run leaves the stored day at -1, so it does not use up that day's ranked run.
        // The fallback is -2 here to tell a missing key from that -1.
        EXPECT_EQ(SaveValues::whole(gm.saves.data, "daily_last_day", -2), c.practice ? -1 : 19876);
        // The silver run earns 2 + 1 = 3 charges, the run without a medal 0 + 1 = 1, and practice
        // none.
        const int64_t reward = c.practice ? 0 : (c.score >= 1300 ? 2 : 0) + 1;  // medal + DAILY STARTER
        EXPECT_EQ(SaveValues::whole(gm.saves.data, "storm_charges", 0), charges + reward);
        if (c.sent == 1) {
            EXPECT_EQ(h.submitter.sent[0].board, "daily");
            EXPECT_EQ(h.submitter.sent[0].day, 19876);
            EXPECT_EQ(h.submitter.sent[0].payload["featured_found"], false);
        }
    }
}

TEST(RunLifecycle, RunLeftFromThePauseMenuRecordsNothing) {
    Harness h;
    GameManager& gm = *h.gm;
    gm._start_game(true, gm._today_number(), false);
    gm.score = 3000;
    gm._toggle_pause();
    gm._show_home();
    EXPECT_FALSE(gm.running);
    EXPECT_EQ(h.view.events.back(), "home");
    // Longer than the 180 s of a daily run, so a clock still running behind the home screen would
    // end the run and record it.
    h.run_for(200.0, 0.5);
    EXPECT_TRUE(gm.saves.data["daily_history"].empty());
    EXPECT_TRUE(gm.saves.can_play_daily(gm._today_number()));
    EXPECT_TRUE(h.submitter.sent.empty());
    // Pausing outside a run does nothing.
    gm._toggle_pause();
    EXPECT_FALSE(gm.running);

    // RESTART from a paused Daily Challenge starts a normal run.
    gm.saves.set_player_name("Tester");
    gm._start_game(true, gm._today_number(), false);
    gm._toggle_pause();
    gm.start_game();
    EXPECT_FALSE(gm.daily_mode);
    EXPECT_TRUE(gm.saves.data["daily_history"].empty());
}

// Restarting drops the old run before the name is checked, so even when the warning blocks the new
// run the paused one can't be resumed.
TEST(RunLifecycle, RestartThatMeetsTheNameWarningLeavesThePausedRunBehind) {
    Harness h;
    ASSERT_TRUE(h.gm->saves.is_using_generated_name());
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    for (int i = 0; i < 12; ++i) h.put("E", i % 6);
    const auto cat = h.put_word({"C", "A", "T"}, {0, 1, 2});
    // A bomb gives the word a long chain of delayed steps, so there is still work waiting in the
    // scheduler when the run is left.
    cat[0]->special_type = TileType::BOMB;
    h.tap_all(cat);
    gm._submit_word();
    const int64_t score_then = gm.score;
    // The scheduler files waiting steps under the token of their run, so the token is kept here to
    // ask about the old run after it has been left.
    const uint64_t left_token = gm.run_token;
    // Pauses in the middle of the word's resolution, before the bomb has gone off.
    h.run_for(0.2);
    gm._toggle_pause();

    gm.start_game();  // RESTART, with the player's name still generated
    EXPECT_EQ(h.view.events.back(), "name_warning:normal");
    EXPECT_FALSE(gm.running);
    EXPECT_FALSE(gm.run_in_progress);
    EXPECT_FALSE(gm.resolving_word);
    EXPECT_FALSE(gm.bomb_animating);
    EXPECT_EQ(gm.scheduler.pending(left_token), 0u);

    // Nothing of the left run plays on behind the warning, and nothing brings it back.
    h.view.events.clear();
    // Five seconds are more than the whole bomb sequence takes, so any step that had survived
    // would have shown itself by now.
    h.run_for(5.0);
    // Both calls act on a run in progress, and there is none any more, so neither may open a menu
    // or set running again.
    gm._on_focus_lost();
    gm._toggle_pause();
    EXPECT_FALSE(gm.running);
    EXPECT_EQ(gm.score, score_then);
    EXPECT_TRUE(h.view.only({"render", "header", "status", "score_burst", "bomb_blast", "achievement", "pause",
                             "sound:success"})
                    .empty());
    EXPECT_TRUE(gm.saves.data["recent_scores"].empty());
}

TEST(RunLifecycle, EntryPointsWarnAboutAGeneratedNameAndHonourACompletedDay) {
    Harness h;
    GameManager& gm = *h.gm;
    ASSERT_TRUE(gm.saves.is_using_generated_name());
    // Both entry points stop at the warning, which carries the mode that was asked for, and
    // neither opens a briefing or a game screen.
    gm.start_game();
    gm.start_daily_challenge();
    EXPECT_EQ(h.view.only({"name_warning", "briefing", "game_screen"}),
              (std::vector<std::string>{"name_warning:normal", "name_warning:daily"}));
    EXPECT_FALSE(gm.run_in_progress);

    gm.saves.set_player_name("Tester");
    h.view.events.clear();
    // With a chosen name the two paths differ: the daily one shows its briefing first, the normal
    // one goes straight to the game screen.
    gm.start_daily_challenge();
    gm.start_game();
    EXPECT_EQ(h.view.only({"name_warning", "briefing", "game_screen"}),
              (std::vector<std::string>{"briefing:19877", "game_screen"}));

    // Marks today's ranked daily as played, after which the entry point no longer offers a
    // briefing for that day.
    gm.saves.record_daily(19877, 100);
    h.view.events.clear();
    gm.start_daily_challenge();
    EXPECT_TRUE(h.view.only({"briefing"}).empty());
}

}  // namespace
}  // namespace glimdrop
