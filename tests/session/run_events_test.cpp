// What the run tells: each thing that happens comes once as a typed event, in order, with the
// figures the screen and the sound need, and each change of what its screen draws from it.

#include "game_test_support.h"

namespace glimdrop {
namespace {

using testing::Harness;

// The events of one kind, in order.
template <typename Kind>
std::vector<Kind> only(const std::vector<RunEvent>& events) {
    // Copies the matching events, so the result stays valid when the argument is a temporary, as
    // in only<Kind>(h.drain()).
    std::vector<Kind> kept;
    for (const RunEvent& event : events) {
        if (const auto* one = std::get_if<Kind>(&event)) kept.push_back(*one);
    }
    return kept;
}

// Events name tiles by id, while the tests hold references. The order is kept, so comparisons also
// check the order of the tiles.
std::vector<int64_t> ids(const std::vector<TileRef>& tiles) {
    std::vector<int64_t> result;
    for (const TileRef& tile : tiles) result.push_back(tile->tile_id);
    return result;
}

// Events pile up until drained, and draining empties the list. Each stage is therefore drained on
// its own, and the setup's events are thrown away before the first tap.
TEST(RunEvents, AWordTellsItsTapsItsTilesItsFiguresAndItsChimeOnceInOrder) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    h.hold_new_tiles();
    const auto cat = h.put_word({"C", "A", "T"}, {0, 1, 2});
    const auto zzz = h.put_word({"Z", "Z", "Z"}, {3, 4, 5});
    (void)h.drain();

    // The same tile is tapped twice: the first tap selects it and the second releases it, with
    // three events each, which makes the six expected below.
    gm.apply(run_input::Tap{cat[0]->tile_id});
    gm.apply(run_input::Tap{cat[0]->tile_id});
    std::vector<RunEvent> events = h.drain();
    // Each tap: its sound, the status line cleared, the board to be drawn again.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(std::get<run_event::Sound>(events[0]).cue, run_event::SoundCue::TILE_SELECTED);
    EXPECT_EQ(std::get<run_event::Status>(events[1]), (run_event::Status{"", ""}));
    EXPECT_TRUE(std::holds_alternative<run_event::BoardChanged>(events[2]));
    EXPECT_EQ(std::get<run_event::Sound>(events[3]).cue, run_event::SoundCue::TILE_RELEASED);
    EXPECT_TRUE(std::holds_alternative<run_event::BoardChanged>(events[5]));
    EXPECT_TRUE(h.drain().empty());  // told once

    // C was released again above, so all three tiles are tapped, in the order that spells the
    // word.
    for (const TileRef& tile : cat) gm.apply(run_input::Tap{tile->tile_id});
    gm.apply(run_input::Submit{});
    h.finish_resolution();
    events = h.drain();
    EXPECT_EQ(only<run_event::TilesRemoved>(events), (std::vector<run_event::TilesRemoved>{{ids(cat)}}));
    const auto scored = only<run_event::WordScored>(events);
    ASSERT_EQ(scored.size(), 1u);
    EXPECT_EQ(scored[0].word, "cat");
    // This is the run's first word, so its points equal the whole score.
    EXPECT_EQ(scored[0].points, gm.run().score());
    EXPECT_FALSE(scored[0].multiplier || scored[0].long_word || scored[0].bomb || scored[0].featured);
    // The taps sent status events as well, hence the last one is compared. Without a power or a
    // bonus, the word gets the plain praise.
    EXPECT_EQ(only<run_event::Status>(events).back(), (run_event::Status{"NICE WORD!", "#a8e6cf"}));
    // The chime comes after the word's figures, as the burst does.
    EXPECT_TRUE(std::holds_alternative<run_event::Sound>(events.back()));
    EXPECT_EQ(std::get<run_event::Sound>(events.back()).cue, run_event::SoundCue::WORD_CHIME);

    for (const TileRef& tile : zzz) gm.apply(run_input::Tap{tile->tile_id});
    gm.apply(run_input::Submit{});
    // The refusal is there right after Submit, with no resolution to wait for. Words are told in
    // lower case although the tiles carry capitals.
    EXPECT_EQ(only<run_event::WordRefused>(h.drain()), (std::vector<run_event::WordRefused>{{"zzz"}}));
}

// The event and the view must describe the same blast, tile by tile and with the same rotation, so
// that a screen drawn from events matches one driven by calls.
TEST(RunEvents, PowersTellTheirTargetsAndTheirMovementsAsTheScreenGetsThem) {
    Harness h;
    h.start_normal_on_empty_board(16);
    // Four rows of Es lie under the word and give the bomb something to hit.
    for (int i = 0; i < 24; ++i) h.put("E", i % 6);
    const auto cat = h.put_word({"C", "A", "T"}, {0, 1, 2});
    h.set_kind(cat[0], TileType::BOMB);
    (void)h.drain();
    h.make_word(cat);
    const std::vector<RunEvent> events = h.drain();
    const auto blasted = only<run_event::BombBlasted>(events);
    ASSERT_EQ(blasted.size(), 1u);
    ASSERT_EQ(h.view.blasts.size(), 1u);
    // Asserted before the loop, which reads both lists by the same index.
    ASSERT_EQ(blasted[0].blasts.size(), h.view.blasts[0].size());
    std::vector<TileRef> targets;
    for (size_t i = 0; i < blasted[0].blasts.size(); ++i) {
        EXPECT_EQ(blasted[0].blasts[i].tile, h.view.blasts[0][i].tile);
        EXPECT_EQ(blasted[0].blasts[i].rotation, h.view.blasts[0][i].rotation);
        targets.push_back(blasted[0].blasts[i].tile);
    }
    // The word's tiles leave first, then the bomb's targets once the blast is over.
    const auto removed = only<run_event::TilesRemoved>(events);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].tile_ids, ids(cat));
    std::vector<int64_t> target_ids = ids(targets);
    std::vector<int64_t> removed_ids = removed[1].tile_ids;
    // The targets may be removed in another order than they were blasted, so both lists are sorted
    // and compared as sets. The word's own tiles above are compared in order.
    std::sort(target_ids.begin(), target_ids.end());
    std::sort(removed_ids.begin(), removed_ids.end());
    EXPECT_EQ(removed_ids, target_ids);
    const auto scored = only<run_event::WordScored>(events);
    ASSERT_EQ(scored.size(), 1u);
    EXPECT_TRUE(scored[0].bomb);
    // Counts the tiles hit by the blast, without the three of the word.
    EXPECT_EQ(scored[0].bomb_count, static_cast<int64_t>(targets.size()));

    // A column clear names the tiles that lift.
    Harness c;
    c.start_normal_on_empty_board(17);
    // Column 0 holds E, E, C and A from the bottom up. C and A leave as part of the word, so the
    // lift names just the two Es, lowest first; the E in column 4 isn't touched.
    const TileRef e1 = c.put("E", 0);
    const TileRef e2 = c.put("E", 0);
    const TileRef clear = c.put("C", 0, TileType::COLUMN_CLEAR);
    const TileRef a = c.put("A", 0);
    const TileRef t = c.put("T", 1);
    c.put("E", 4);
    c.make_word({clear, a, t});
    const auto lifted = only<run_event::ColumnCleared>(c.drain());
    EXPECT_EQ(lifted, (std::vector<run_event::ColumnCleared>{{{e1->tile_id, e2->tile_id}}}));
}

// The spark removes its own tile, selects a word and plays it without a Submit. That word also
// raises the level, and a flush follows, so three rarer events are checked in one run.
TEST(RunEvents, ASparkAFlushAndALevelUpAreEachToldOnce) {
    Harness h;
    h.start_normal_on_empty_board(3);
    GameManager& gm = *h.gm;
    h.hold_new_tiles();
    for (int column = 0; column < 6; ++column) h.put("E", column);
    h.put_word({"S", "T", "O", "N", "E"}, {0, 1, 2, 3, 4});
    const TileRef spark = h.put("Z", 5, TileType::WORD_SPARK);
    // At 850 points, the word that the spark finds needs at least 50 more to reach 900.
    gm.run().arrange([&](RunSetup& s) { s.score = 850; });  // the next word passes 900: level 2
    (void)h.drain();
    gm.apply(run_input::WordSpark{});
    // The selection must be read now, before the word resolves, as SparkFound is checked against
    // it.
    const std::vector<int64_t> found = ids(gm.run().selected());
    std::vector<RunEvent> events = h.drain();
    // The first removal is the spark tile alone; the tiles of the found word leave later, during
    // the resolution.
    EXPECT_EQ(only<run_event::TilesRemoved>(events).front().tile_ids, (std::vector<int64_t>{spark->tile_id}));
    EXPECT_EQ(only<run_event::SparkFound>(events), (std::vector<run_event::SparkFound>{{found}}));
    // Gives the spark time to submit its word before the resolution is run to its end.
    h.run_for(1.2);
    h.finish_resolution();
    events = h.drain();
    EXPECT_EQ(only<run_event::LevelUp>(events), (std::vector<run_event::LevelUp>{{2}}));
    EXPECT_EQ(only<run_event::WordScored>(events).size(), 1u);

    // Taken before the flush, which must name every tile that stood on the board, in the board's
    // order. Asking alone isn't enough: the flush follows on the answer true.
    const std::vector<int64_t> standing = ids(gm.run().board().all_tiles());
    gm.apply(run_input::FlushAsked{});
    gm.apply(run_input::FlushAnswered{true});
    EXPECT_EQ(only<run_event::Flushed>(h.drain()), (std::vector<run_event::Flushed>{{standing}}));
}

// A normal run ends here on a full board, a daily one by time. Both tell a single RunEnded with
// the final figures.
TEST(RunEvents, TheRunsEndTellsItsResult) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    // Ten tiles in each of the six columns leave no room for the tile made due below.
    for (int i = 0; i < 60; ++i) h.put("E", i % 6);
    gm.run().arrange([&](RunSetup& s) {
        s.score = 1200;
        s.words_made = 4;
        s.longest_word = "STONES";
        s.best_combo = 3;
        s.highest_word_score = 400;
    });
    h.set_time_msec(gm.run().game_started_at() + 65'900);
    h.make_tile_due();
    (void)h.drain();
    gm.frame_update(0.0);
    const auto ended = only<run_event::RunEnded>(h.drain());
    ASSERT_EQ(ended.size(), 1u);
    // The whole event is compared, so fields not set here, such as daily and practice, must keep
    // their defaults.
    run_event::RunEnded expected;
    expected.score = 1200;
    expected.words = 4;
    expected.longest_word = "STONES";
    expected.best_combo = 3;
    expected.highest_word_score = 400;
    expected.duration_seconds = 65;
    // Read from the run, since a normal run's daily day isn't what this test fixes.
    expected.daily_day = gm.run().daily_day();
    EXPECT_EQ(ended[0], expected);

    // A practice Daily Challenge says so.
    Harness d;
    d.gm->start_run(true, 19877, true);
    // The daily run lasts 180 seconds, and no input is needed for it to end.
    d.run_for(180.0);
    const auto daily = only<run_event::RunEnded>(d.drain());
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_TRUE(daily[0].daily);
    EXPECT_TRUE(daily[0].practice);
    EXPECT_EQ(daily[0].daily_day, 19877);
}

}  // namespace
}  // namespace glimdrop
