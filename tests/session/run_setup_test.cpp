// A run put in a chosen state plays on from it as a run that got there by play would.

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "run_fixture.h"

namespace glimdrop {
namespace {

using testing::RunFixture;

// Picks out the events of one type, in the order the run told them; std::get_if gives null for any
// other type, and those are passed over.
template <class Event>
std::vector<Event> only(const std::vector<RunEvent>& events) {
    std::vector<Event> found;
    for (const RunEvent& event : events)
        if (const Event* e = std::get_if<Event>(&event)) found.push_back(*e);
    return found;
}

TEST(RunSetup, TheBoardIsLaidOutFromItsPicture) {
    RunFixture f({"stone"});
    // The empty string still takes up a column, so QNE stands in column 2, and the single letter Q
    // is laid as one tile that reads QU.
    f.lay_out({"STO", "", "QNE"});
    EXPECT_EQ(f.run.board().height(0), 3);
    EXPECT_EQ(f.run.board().height(1), 0);
    EXPECT_EQ(f.run.board().height(2), 3);
    EXPECT_EQ(f.at(0, 0)->letter, "S");
    EXPECT_EQ(f.at(0, 2)->letter, "O");
    EXPECT_EQ(f.at(2, 0)->letter, "QU");
    EXPECT_EQ(f.at(2, 0)->column, 2);
    EXPECT_EQ(f.at(2, 2)->row, 2);
    // Numbered in the order laid, so that a test can name a tile by its id.
    EXPECT_EQ(f.at(0, 0)->tile_id, 1);
    // Column 0 takes the ids 1 to 3 and the empty column none, so column 2 runs from 4 to 6.
    EXPECT_EQ(f.at(2, 2)->tile_id, 6);
}

TEST(RunSetup, ACopyOfWhereTheRunStandsPutBackChangesNothing) {
    RunFixture f({"stone"});
    f.lay_out({"STONE", "AB"}, [](RunSetup& s) { s.score = 120; });
    f.tap({{0, 0}, {0, 1}});
    const RunSetup before = f.run.setup();
    f.run.set_up(before);
    EXPECT_EQ(f.run.score(), 120);
    EXPECT_EQ(f.run.selected(), before.selected);
    EXPECT_EQ(f.run.board().all_tiles(), before.board.all_tiles());
    // Putting the state back must draw no random number, or the tiles dealt afterwards would
    // differ.
    EXPECT_EQ(f.run.random().rng.state(), before.random.rng.state());
    EXPECT_EQ(f.run.selected_word(), "st");
}

TEST(RunSetup, ATileChangedThroughTheSetupsBoardIsTheRunsOwnOnTheBoardAndInTheSelection) {
    RunFixture f({"stone"});
    f.lay_out({"STONE"});
    f.tap({{0, 0}});
    const TileRef tile = f.at(0, 0);
    f.run.arrange([&](RunSetup& s) {
        // The setup holds the run's very tiles, not copies of them.
        EXPECT_EQ(s.board.columns[0][0], tile);
        ASSERT_EQ(s.selected.size(), 1u);
        EXPECT_EQ(s.selected[0], tile);
        // The tile must change in place: were it swapped for a new one on the board, the selection
        // would go on holding the old one.
        s.board.edit(tile).special_type = TileType::BOMB;
    });
    EXPECT_EQ(f.at(0, 0), tile);
    ASSERT_EQ(f.run.selected().size(), 1u);
    EXPECT_EQ(f.run.selected()[0], tile);
    EXPECT_EQ(f.run.selected()[0]->special_type, TileType::BOMB);
    EXPECT_TRUE(tile->selected);
    EXPECT_EQ(f.run.board().tile_by_id(tile->tile_id), tile);
}

TEST(RunSetup, AWordFromAChosenScoreLevelAndComboScoresAsInPlay) {
    RunFixture f({"stone"});
    // A score of 850 lies just below the 900 of level 2, so this one word crosses it. The combo's
    // time stands at 0, so its window is still open and the word takes it from 2 to 3.
    f.lay_out({"STONE", "ABCDE"}, [](RunSetup& s) {
        s.score = 850;
        s.level = 1;
        s.combo = 2;  // the last word a moment ago
        s.combo_elapsed = 0.0;
    });
    // Drains what was told before the word, so that the list read below holds only what the word
    // brings.
    f.events();
    f.tap({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    f.submit();
    f.frames(2.0);
    const std::vector<RunEvent> events = f.events();
    const std::vector<run_event::WordScored> scored = only<run_event::WordScored>(events);
    ASSERT_EQ(scored.size(), 1u);
    EXPECT_EQ(scored[0].word, "stone");
    EXPECT_EQ(f.run.score(), 850 + scored[0].points);
    EXPECT_EQ(f.run.combo(), 3);
    EXPECT_EQ(f.run.words_made(), 1);
    EXPECT_EQ(f.run.board().height(0), 0);
    EXPECT_EQ(f.run.board().height(1), 5);
    // Past 900 points: level 2, told once.
    ASSERT_GT(f.run.score(), 900);
    EXPECT_EQ(f.run.level(), 2);
    EXPECT_EQ(only<run_event::LevelUp>(events), (std::vector<run_event::LevelUp>{{2}}));
}

TEST(RunSetup, ADailyRunOnItsLastSecondEndsWithTheScoreItWasGiven) {
    RunFixture f({"stone"});
    f.lay_out({"AB"}, [](RunSetup& s) {
        // The fixture started a normal run, so the flag is set here to give it a daily run's clock
        // and end.
        s.daily_mode = true;
        s.daily_time_remaining = 0.5;
        s.score = 640;
    });
    // The clock is out halfway through; the frames after that must not tell the end a second time.
    f.frames(1.0);
    const std::vector<run_event::RunEnded> ended = only<run_event::RunEnded>(f.events());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_TRUE(ended[0].daily);
    EXPECT_EQ(ended[0].score, 640);
    EXPECT_FALSE(f.run.run_in_progress());
    EXPECT_EQ(f.run.score(), 640);
    EXPECT_EQ(f.run.daily_time_remaining(), 0.0);
}

}  // namespace
}  // namespace glimdrop
