// A run's frame update: the spawn timer and the falls, the freeze, the combo window, the daily
// clock, a settle held by a pause, and the waiting taunt.

#include "game_test_support.h"
#include "run/wait_taunts.h"
#include "run/run_rules.h"
#include "press_pause.h"

namespace glimdrop {
namespace {

using testing::Harness;
using testing::tile_count;

TEST(RunLifecycle, SpawnIntervalFollowsTheLevel) {
    Harness h;
    // Each level takes 0.15 s off the 2.8 s of level 1, down to a floor of 0.8 s. Level 14 gives
    // 2.8 - 13 * 0.15 = 0.85; level 15 would give 0.7 and is held at 0.8, as is level 40.
    const std::vector<std::pair<int64_t, double>> table = {
        {1, 2.8}, {2, 2.65},  {3, 2.5},  {4, 2.35},  {5, 2.2},  {6, 2.05},  {7, 1.9},  {8, 1.75},
        {9, 1.6}, {10, 1.45}, {11, 1.3}, {12, 1.15}, {13, 1.0}, {14, 0.85}, {15, 0.8}, {40, 0.8},
    };
    for (const auto& [level, seconds] : table) {
        h.gm->run().arrange([&](RunSetup& s) { s.level = level; });
        EXPECT_NEAR(spawn_interval(h.gm->run().level()), seconds, 1e-12) << "level " << level;
    }
}

TEST(RunLifecycle, FirstTileFallsAfterAThirdOfASecondThenEveryIntervalAndSettles) {
    Harness h;
    GameManager& gm = *h.gm;
    gm.saves.complete_tutorial();
    gm.start_run();

    // The timer starts at 2.45 s, so this frame brings it to 2.79 s and the next to the 2.8 s that
    // drops a tile.
    h.frame(0.34);
    EXPECT_EQ(tile_count(gm.run().board()), 8);
    h.frame(0.01);
    ASSERT_EQ(tile_count(gm.run().board()), 9);
    // The opening tiles took the ids 1 to 8.
    EXPECT_EQ(gm.run().last_spawned_id(), 9);
    TileRef fallen;
    for (const TileRef& tile : gm.run().board().all_tiles()) {
        if (tile->tile_id == 9) fallen = tile;
    }
    ASSERT_TRUE(fallen);
    EXPECT_TRUE(fallen->falling);
    // A falling tile can't be tapped.
    gm.apply(run_input::Tap{fallen->tile_id});
    EXPECT_TRUE(gm.run().selected().empty());

    // The fall lasts 0.32 s: at 0.31 s the tile is still on its way, and one more hundredth
    // settles it.
    h.frame(0.31);
    EXPECT_TRUE(fallen->falling);
    h.frame(0.01);
    EXPECT_FALSE(fallen->falling);
    EXPECT_EQ(gm.run().last_spawned_id(), -1);

    // The next tile after 2.8 s of running time; the overshoot is dropped, not carried.
    h.frame(2.8 - 0.32 - 0.01);
    EXPECT_EQ(tile_count(gm.run().board()), 9);
    // The timer would stand at 3.29 s, but it goes back to 0 and not to 0.49. That is why the next
    // tile needs another full 2.79 + 0.01 s.
    h.frame(0.5);
    EXPECT_EQ(tile_count(gm.run().board()), 10);
    EXPECT_EQ(gm.run().spawn_elapsed(), 0.0);
    h.frame(2.79);
    EXPECT_EQ(tile_count(gm.run().board()), 10);
    h.frame(0.01);
    EXPECT_EQ(tile_count(gm.run().board()), 11);

    // From level 15 on, every 0.8 s; at most one tile a frame.
    gm.run().arrange([&](RunSetup& s) {
        s.level = 15;
        s.spawn_elapsed = 0.0;
    });
    h.frame(0.79);
    EXPECT_EQ(tile_count(gm.run().board()), 11);
    // With the 0.79 s before it, this frame spans seven intervals of 0.8 s, yet only one tile
    // falls.
    h.frame(5.0);
    EXPECT_EQ(tile_count(gm.run().board()), 12);
}

TEST(RunLifecycle, FreezeHoldsTilesAndTheDueTileFallsTheFrameAfterItEnds) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    // The tile is 0.1 s from due and the combo 0.5 s from its end, so both moments come while the
    // freeze still holds.
    gm.run().arrange([&](RunSetup& s) {
        s.spawn_elapsed = 2.7;
        s.incoming_freeze_remaining = 3.0;
        s.combo = 2;
        s.combo_elapsed = 3.5;
    });

    h.frame(0.5);
    EXPECT_EQ(gm.run().combo(), 0);  // the combo lapses during a freeze
    EXPECT_NEAR(gm.run().incoming_freeze_remaining(), 2.5, 1e-12);
    // Five frames of 0.5 s use up the remaining 2.5 s exactly, so the freeze ends on the last of
    // them.
    for (int i = 0; i < 5; ++i) h.frame(0.5);
    EXPECT_EQ(gm.run().incoming_freeze_remaining(), 0.0);
    EXPECT_TRUE(gm.run().board().is_empty());  // the frame in which it runs out drops nothing
    // One hundredth of a second is enough, so the spawn timer went on counting through the freeze:
    // held at 2.7 s it would now stand at only 2.71 s.
    h.frame(0.01);
    EXPECT_EQ(tile_count(gm.run().board()), 1);
}

TEST(RunLifecycle, ComboLapsesAtFourSecondsOfRunningTime) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    h.hold_new_tiles();  // no tiles meanwhile
    gm.run().arrange([&](RunSetup& s) {
        s.combo = 3;
        s.combo_elapsed = 0.0;
    });
    h.run_for(3.99);
    EXPECT_EQ(gm.run().combo(), 3);
    // One more frame of 1/60 s takes the combo's time from 3.99 s past the 4 s of its window.
    h.run_for(1.0 / 60.0);
    EXPECT_EQ(gm.run().combo(), 0);
}

TEST(RunLifecycle, DailyClockRunsOnlyWhileTheRunAdvancesAndEndsTheRunWithoutATile) {
    Harness h;
    GameManager& gm = *h.gm;
    gm.start_run(true, 19877, true);
    EXPECT_EQ(gm.run().daily_time_remaining(), 180.0);

    h.frame(0.5);
    EXPECT_NEAR(gm.run().daily_time_remaining(), 179.5, 1e-9);
    testing::press_pause(gm);
    h.frame(10.0);
    EXPECT_NEAR(gm.run().daily_time_remaining(), 179.5, 1e-9);
    testing::press_pause(gm);
    // A word being resolved stops the clock just as a pause does. The flag is set by hand with no
    // word behind it, so it must also be taken back by hand below.
    gm.run().arrange([&](RunSetup& s) { s.resolving_word = true; });
    h.frame(10.0);
    EXPECT_NEAR(gm.run().daily_time_remaining(), 179.5, 1e-9);
    gm.run().arrange([&](RunSetup& s) {
        s.resolving_word = false;
        s.incoming_freeze_remaining = 3.0;
    });
    h.frame(1.0);
    EXPECT_NEAR(gm.run().daily_time_remaining(), 178.5, 1e-9);  // a freeze doesn't stop the clock

    gm.run().arrange([&](RunSetup& s) {
        s.incoming_freeze_remaining = 0.0;
        s.daily_time_remaining = 0.5;
    });
    // The clock and the tile come due together. The tile count taken next shows that the clock is
    // looked at first and the run ends before anything drops.
    h.make_tile_due();  // a tile is due in this very frame
    const int64_t tiles = tile_count(gm.run().board());
    h.view.clear();
    h.frame(0.5);
    EXPECT_FALSE(gm.run().running());
    EXPECT_EQ(gm.run().daily_time_remaining(), 0.0);
    EXPECT_EQ(tile_count(gm.run().board()), tiles);
    EXPECT_EQ(h.view.only({"daily_results"}), (std::vector<std::string>{"daily_results:PRACTICE,0,"}));

    // A whole daily run in frames of 1/60 s ends on the frame that reaches 180 s.
    h.gm->start_run(true, 19877, true);
    // Holding the tiles does not hold the clock, so the run can be left alone for its full three
    // minutes.
    h.hold_new_tiles();
    h.run_for(179.99);
    EXPECT_TRUE(h.gm->run().running());
    h.run_for(1.0 / 60.0);
    EXPECT_FALSE(h.gm->run().running());
}

TEST(RunLifecycle, TileWhoseSettleCameDuringAPauseSettlesWhenTheRunGoesOn) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    h.make_tile_due();
    h.frame(0.01);
    ASSERT_EQ(tile_count(gm.run().board()), 1);
    const TileRef tile = gm.run().board().all_tiles().front();
    EXPECT_TRUE(tile->falling);

    testing::press_pause(gm);
    // Far longer than the 0.32 s of a fall, yet the tile must stay falling and keep its id as the
    // last one spawned.
    h.run_for(2.0);
    EXPECT_TRUE(tile->falling);
    EXPECT_EQ(gm.run().last_spawned_id(), tile->tile_id);

    testing::press_pause(gm);
    // So short a frame could not cover a whole fall: the time went by during the pause, and only
    // the settling was held back until now.
    h.frame(0.01);
    EXPECT_FALSE(tile->falling);
    EXPECT_EQ(gm.run().last_spawned_id(), -1);
}

TEST(RunLifecycle, WaitingTauntAfterFourAndAHalfSecondsOfHeldSelectionDrawsInOrder) {
    Harness h;
    h.start_normal_on_empty_board(7);
    GameManager& gm = *h.gm;
    h.hold_new_tiles();  // no tiles meanwhile: only the taunt draws
    const TileRef a = h.put("C", 0);
    const TileRef b = h.put("A", 1);
    gm.apply(run_input::Tap{a->tile_id});
    h.run_for(3.0);
    gm.apply(run_input::Tap{b->tile_id});  // a tap starts the wait again
    // Stops one frame short of 4.4 s, counted from the second tap; the 3 s before it no longer
    // count.
    h.run_for(4.4 - 1.0 / 60.0);
    EXPECT_EQ(h.view.count("taunt:"), 0);

    // A copy of the generator, taken just before the frame that draws, foretells its values
    // without moving the run's own.
    RandomGenerator twin = gm.run().random().rng;
    h.frame();
    // The order matters: the next wait is drawn first and the text second. Drawn the other way
    // round, both values would differ from the run's.
    const double expected_wait = twin.randf_range(5.8, 8.6);
    const int64_t expected_index = twin.randi_range(0, 39);
    EXPECT_EQ(gm.run().next_wait_taunt(), expected_wait);
    EXPECT_EQ(h.view.only({"taunt:"}),
              (std::vector<std::string>{std::string("taunt:") + WaitTaunts::TEXTS[expected_index]}));
    EXPECT_TRUE(gm.run().wait_taunt_showing());
    // Equal next numbers show that the frame drew just these two values. The run's generator is
    // copied again so that looking does not move it.
    EXPECT_EQ(RandomGenerator(gm.run().random().rng).next_u32(), twin.next_u32());

    // The card's life is 2.85 s; the next taunt comes after the drawn wait, not before.
    h.run_for(2.85);
    EXPECT_FALSE(gm.run().wait_taunt_showing());
    // Counted from the first taunt, this stops 0.1 s before the drawn wait is over, and the 0.2 s
    // after it goes past it.
    h.run_for(expected_wait - 2.85 - 0.1);
    EXPECT_EQ(h.view.count("taunt:"), 1);
    h.run_for(0.2);
    EXPECT_EQ(h.view.count("taunt:"), 2);

    // One tile selected: the wait goes back to 4.4.
    gm.apply(run_input::Tap{b->tile_id});
    h.frame();
    EXPECT_EQ(gm.run().next_wait_taunt(), 4.4);
    EXPECT_EQ(gm.run().selection_wait_elapsed(), 0.0);
}

TEST(RunLifecycle, WaitingTauntSkipsItsTextOnAFullBoardButDrawsTheNextWait) {
    // The two sides of the limit: with 36 tiles the taunt still shows, with 37 it does not.
    for (const int tiles : {36, 37}) {
        Harness h;
        h.start_normal_on_empty_board(11);
        GameManager& gm = *h.gm;
        h.hold_new_tiles();
        // Dealt in turn over the six columns: 36 tiles make six in each, and the 37th is a seventh
        // in column 0.
        for (int i = 0; i < tiles; ++i) h.put("E", i % 6);
        gm.apply(run_input::Tap{(gm.run().board().columns[0][0])->tile_id});
        gm.apply(run_input::Tap{(gm.run().board().columns[1][0])->tile_id});
        h.run_for(4.4 - 1.0 / 60.0);
        RandomGenerator twin = gm.run().random().rng;
        h.frame();
        twin.randf_range(5.8, 8.6);
        // The wait is drawn in both cases, the text's index only when a text is shown. One draw
        // too many or too few would shift every random number after it.
        if (tiles == 36) twin.randi_range(0, 39);
        EXPECT_EQ(RandomGenerator(gm.run().random().rng).next_u32(), twin.next_u32()) << tiles << " tiles";
        EXPECT_EQ(h.view.count("taunt:"), tiles == 36 ? 1 : 0);
        EXPECT_EQ(gm.run().wait_taunt_showing(), tiles == 36);
    }
}

}  // namespace
}  // namespace glimdrop
