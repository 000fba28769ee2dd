// The Board Flush: its refusals, the question and its answers, the flush itself with its draws,
// and a pause or a departure while it runs.

#include "base/word_text.h"
#include "game_test_support.h"

#include "base/json_values.h"
#include "press_pause.h"

namespace glimdrop {
namespace {

using testing::Harness;

// Drives a run through the harness with FlushAsked and FlushAnswered and checks the board, the
// charges, the status line and the recorded view events. Asking stops the run and shows the
// question. A no resumes the run, while a yes spends one charge, empties the board at once and
// lays 18 tiles 0.34 s later. Charges are read from the save record, so a spend made outside the
// run shows too. Most checks compare with a value taken earlier, so where it is taken matters.
int64_t charges(const GameManager& gm) { return JsonValues::whole(gm.saves.record(), "storm_charges", 0); }

TEST(StormFlush, RefusedWhereTheRunCannotTakeIt) {
    struct Case {
        std::string name;
        void (*setup)(GameManager&);
        std::string status;
    };
    // Five refusals leave the status line empty; the lack of a charge alone gets a message. That
    // case spends the whole balance, so it holds whatever a new save starts with.
    const std::vector<Case> cases = {
        {"daily", [](GameManager& gm) { gm.run().arrange([&](RunSetup& s) { s.daily_mode = true; }); }, ""},
        {"already used", [](GameManager& gm) { gm.run().arrange([&](RunSetup& s) { s.storm_flush_used = true; }); }, ""},
        {"resolving", [](GameManager& gm) { gm.run().arrange([&](RunSetup& s) { s.resolving_word = true; }); }, ""},
        {"bomb", [](GameManager& gm) { gm.run().arrange([&](RunSetup& s) { s.bomb_animating = true; }); }, ""},
        {"paused", [](GameManager& gm) { testing::press_pause(gm); }, ""},
        {"no charges", [](GameManager& gm) { gm.saves.spend_storm_charges(charges(gm)); }, "NEED 1 STORM CHARGES"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.start_normal_on_empty_board();
        GameManager& gm = *h.gm;
        c.setup(gm);
        // The paused case is already not running here, so the check compares with this value
        // instead of expecting true.
        const bool running = gm.run().running();
        const int64_t before = charges(gm);
        gm.apply(run_input::FlushAsked{});
        EXPECT_EQ(h.view.count("flush_confirm"), 0) << c.name;
        EXPECT_EQ(gm.run().running(), running) << c.name;
        EXPECT_EQ(gm.run().status_text(), c.status) << c.name;
        EXPECT_EQ(charges(gm), before) << c.name;
    }
    // A real Daily Challenge, practice or counted.
    for (const bool practice : {false, true}) {
        Harness h;
        // The daily case above merely sets daily_mode in a normal run; this one goes through
        // start_run and so covers what that sets up.
        h.gm->start_run(true, 19877, practice);
        h.gm->apply(run_input::FlushAsked{});
        EXPECT_TRUE(h.gm->run().running());
        EXPECT_EQ(h.view.count("flush_confirm"), 0);
    }
}

TEST(StormFlush, NoKeepsTheBoardTheSelectionAndTheCharges) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    const auto held = h.put_word({"C", "A", "T"}, {0, 1, 2});
    h.tap_all(held);
    const TileList board = gm.run().board().all_tiles();
    const int64_t before = charges(gm);
    const double spawn = gm.run().spawn_elapsed();
    // Planted so that the empty text after the no shows a line being cleared, not one that was
    // blank all along.
    gm.run().arrange([&](RunSetup& s) { s.status_text = "NICE WORD!"; });
    gm.apply(run_input::FlushAsked{});
    EXPECT_FALSE(gm.run().running());
    EXPECT_EQ(h.view.count("flush_confirm"), 1);
    h.run_for(5.0);
    EXPECT_EQ(gm.run().spawn_elapsed(), spawn);  // the run stands still under the question
    testing::press_pause(gm);                  // the question covers the pause button
    EXPECT_FALSE(gm.run().running());
    gm.apply(run_input::FlushAnswered{false});
    EXPECT_TRUE(gm.run().running());
    EXPECT_EQ(gm.run().status_text(), "");
    EXPECT_EQ(gm.run().board().all_tiles(), board);
    EXPECT_EQ(gm.run().selected(), held);
    EXPECT_EQ(charges(gm), before);
    EXPECT_FALSE(gm.run().storm_flush_used());
}

TEST(StormFlush, FlushSweepsTheBoardAndLaysEighteenTilesDrawingInOrder) {
    Harness h;
    h.start_normal_on_empty_board(41);
    GameManager& gm = *h.gm;
    for (int i = 0; i < 20; ++i) h.put(i % 3 ? "T" : "A", i % 6);
    const TileRef spark = h.put("Z", 4, TileType::WORD_SPARK);
    h.tap_all({gm.run().board().columns[0][0], gm.run().board().columns[1][0]});
    // The two queued letters must go with the flush; the other values set here must come through
    // it unchanged.
    gm.run().arrange([&](RunSetup& s) {
        s.letter_queue = {"X", "Y"};
        s.score = 1234;
        s.level = 2;
        s.combo = 2;
        s.combo_elapsed = 1.0;
        s.word_spark_pending = true;
        s.incoming_freeze_remaining = 2.0;
        s.spawn_elapsed = 1.5;
    });
    const int64_t next_id = gm.run().board().next_tile_id;
    const int64_t before = charges(gm);
    ASSERT_GE(before, 2);

    gm.apply(run_input::FlushAsked{});
    // Copied after the question and before the yes, so twin starts from the state in which the
    // flush finds the generator. Being a copy, its draws don't move the run's own.
    RandomGenerator twin = gm.run().random().rng;
    gm.apply(run_input::FlushAnswered{true});
    EXPECT_EQ(charges(gm), before - 1);
    EXPECT_TRUE(gm.run().storm_flush_used());
    EXPECT_TRUE(gm.run().resolving_word());
    EXPECT_FALSE(gm.run().running());
    EXPECT_TRUE(gm.run().selected().empty());
    EXPECT_TRUE(gm.run().board().is_empty());
    EXPECT_FALSE(gm.run().board().contains(spark));
    EXPECT_TRUE(gm.run().letter_queue().empty());
    EXPECT_EQ(gm.run().status_text(), "⚡ STORM FLUSH! FRESH LETTERS INCOMING");
    EXPECT_EQ(gm.run().status_color(), "#d7b8ff");

    // The flush's draws: three long words, the shuffle, then column, letter, kind per tile.
    testing::LetterReplay letters;
    for (const std::string& word : gm.run().dictionary().sample_long_words(twin, 3)) {
        for (const char c : word) letters.queue.push_back(word_text::upper(std::string(1, c)));
    }
    // Walks from the last letter down to the second and swaps each with a place from 0 to i, so 21
    // letters take 20 draws. Another direction or range would give a different order from the same
    // state.
    for (int64_t i = static_cast<int64_t>(letters.queue.size()) - 1; i >= 1; --i) {
        std::swap(letters.queue[static_cast<size_t>(i)], letters.queue[static_cast<size_t>(twin.randi_range(0, i))]);
    }
    // The copy brings along whatever the service keeps besides its generator, which is then
    // replaced by twin with the word and shuffle draws already made.
    RandomService twin_source = gm.run().random();
    twin_source.rng = twin;
    BoardManager twin_board;
    std::vector<std::pair<std::string, TileType>> expected;
    for (int i = 0; i < 18; ++i) {
        // The choice is given the tiles placed so far, so twin_board has to be filled in step with
        // the draws. The 2 is the level set above.
        const int64_t column = twin_source.choose_next_column(twin_board, 2);
        const std::string letter = letters.next(twin_source.rng);
        twin_board.place(letter, column);
        expected.emplace_back(letter, twin_source.next_special_type(2));
    }

    // 0.33 s falls just short of the flush's 0.34 s; the next 0.01 s reaches it, and that same
    // frame lays the tiles and resumes the run.
    h.frame(0.33);
    EXPECT_TRUE(gm.run().board().is_empty());
    h.frame(0.01);
    EXPECT_FALSE(gm.run().resolving_word());
    EXPECT_TRUE(gm.run().running());
    ASSERT_EQ(gm.run().board().all_tiles().size(), 18u);
    std::vector<std::pair<std::string, TileType>> laid;
    std::vector<TileRef> by_id = gm.run().board().all_tiles();
    // Ids count up as tiles are laid, so sorting by them gives the order of the draws in expected.
    std::sort(by_id.begin(), by_id.end(), [](const TileRef& a, const TileRef& b) { return a->tile_id < b->tile_id; });
    for (const TileRef& tile : by_id) {
        laid.emplace_back(tile->letter, tile->special_type);
        EXPECT_FALSE(tile->falling);
        EXPECT_NE(tile->special_type, TileType::WORD_SPARK);
    }
    EXPECT_EQ(laid, expected);
    EXPECT_EQ(by_id.front()->tile_id, next_id);  // ids go on counting
    for (int64_t column = 0; column < 6; ++column) EXPECT_EQ(gm.run().board().height(column), twin_board.height(column));
    EXPECT_EQ(gm.run().letter_queue(), letters.queue);
    // Equal states show that the flush made no extra draw after the last tile, which the tiles
    // alone wouldn't reveal.
    EXPECT_EQ(gm.run().random().rng.state(), twin_source.rng.state());
    EXPECT_EQ(gm.run().status_text(), "⚡ BOARD FLUSHED • 18 FRESH LETTERS");
    EXPECT_EQ(gm.run().status_color(), "#d7b8ff");
    // Everything else goes on from where it stood.
    EXPECT_EQ(gm.run().score(), 1234);
    EXPECT_EQ(gm.run().level(), 2);
    EXPECT_EQ(gm.run().combo(), 2);
    // Still 1.0 and not 1.34: the frames spent in the flush don't count as running time.
    EXPECT_EQ(gm.run().combo_elapsed(), 1.0);
    EXPECT_TRUE(gm.run().word_spark_pending());
    EXPECT_EQ(gm.run().incoming_freeze_remaining(), 2.0);
    EXPECT_EQ(gm.run().spawn_elapsed(), 1.5);

    // Once per run.
    gm.apply(run_input::FlushAsked{});
    EXPECT_EQ(h.view.count("flush_confirm"), 1);
    // The next normal run may flush again.
    gm.start_run();
    EXPECT_FALSE(gm.run().storm_flush_used());
}

TEST(StormFlush, AFreezeHeldByTheFlushGoesOnCountingAfterIt) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    gm.run().arrange([&](RunSetup& s) { s.incoming_freeze_remaining = 1.0; });
    h.make_tile_due();  // a tile is long due: only the freeze holds it back
    gm.apply(run_input::FlushAsked{});
    gm.apply(run_input::FlushAnswered{true});
    // The freeze stands still through the flush's pause and counts from its end.
    h.run_for(0.34 + 0.5);
    // The 0.34 s of the flush don't count, the 0.5 s after it do: 1.0 - 0.5 leaves 0.5, whereas
    // counting throughout would leave 0.16.
    EXPECT_NEAR(gm.run().incoming_freeze_remaining(), 0.5, 0.02);
    EXPECT_EQ(gm.run().board().all_tiles().size(), 18u);
    // Then it runs out and the held tile falls.
    h.run_for(0.6);
    EXPECT_EQ(gm.run().incoming_freeze_remaining(), 0.0);
    EXPECT_EQ(gm.run().board().all_tiles().size(), 19u);
}

TEST(StormFlush, SpendRefusedAtYesResumesTheRunAsItWas) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    h.put_word({"C", "A", "T"}, {0, 1, 2});
    const TileList board = gm.run().board().all_tiles();
    gm.apply(run_input::FlushAsked{});
    // The charge was there when the question came up, so the yes has to go by the spend's own
    // outcome, not by the earlier check.
    gm.saves.spend_storm_charges(charges(gm));  // spent elsewhere meanwhile
    gm.apply(run_input::FlushAnswered{true});
    EXPECT_TRUE(gm.run().running());
    EXPECT_FALSE(gm.run().storm_flush_used());
    EXPECT_FALSE(gm.run().resolving_word());
    EXPECT_EQ(gm.run().board().all_tiles(), board);
}

TEST(StormFlush, WithoutLongWordsTheFlushFillsFromANormalBatch) {
    Harness h(std::vector<std::string>{"cat", "stone"});
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    gm.apply(run_input::FlushAsked{});
    gm.apply(run_input::FlushAnswered{true});
    h.frame(0.34);
    EXPECT_EQ(gm.run().board().all_tiles().size(), 18u);
    EXPECT_LE(gm.run().letter_queue().size(), 20u);  // what the 18 tiles left of one filler batch
}

TEST(StormFlush, PauseDuringTheFlushKeepsAPausedRunPausedAndLeavingCancelsIt) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    gm.apply(run_input::FlushAsked{});
    gm.apply(run_input::FlushAnswered{true});
    testing::press_pause(gm);  // not running: counts as RESUME
    EXPECT_TRUE(gm.run().running());
    // Resuming doesn't end the flush, so running and resolving_word are both true here; running
    // alone doesn't tell whether the board is being swept.
    EXPECT_TRUE(gm.run().resolving_word());
    testing::press_pause(gm);  // now it pauses, with the menu
    EXPECT_FALSE(gm.run().running());
    EXPECT_EQ(h.view.count("pause_menu"), 1);
    h.frame(0.34);
    EXPECT_EQ(gm.run().board().all_tiles().size(), 18u);
    EXPECT_FALSE(gm.run().resolving_word());
    EXPECT_FALSE(gm.run().running());  // the flush doesn't run the run behind its pause menu
    testing::press_pause(gm);
    EXPECT_TRUE(gm.run().running());

    Harness left;
    left.start_normal_on_empty_board();
    GameManager& other = *left.gm;
    other.apply(run_input::FlushAsked{});
    other.apply(run_input::FlushAnswered{true});
    testing::press_pause(other);
    testing::press_pause(other);
    other.show_home();
    // Cleared after leaving, so the events of going home don't count. 1.0 s is well past 0.34 s,
    // by which time an uncancelled flush would have laid its tiles.
    left.view.clear();
    left.run_for(1.0);
    EXPECT_FALSE(other.run().running());
    EXPECT_FALSE(other.run().resolving_word());
    EXPECT_TRUE(other.run().board().is_empty());
    EXPECT_TRUE(left.view.events.empty());
}

}  // namespace
}  // namespace glimdrop
