// The run's two doors: each typed input does what its button, key or platform notice does, a
// tile is named by its id, and the frame's delta comes in whole microseconds.

#include "game_test_support.h"

namespace glimdrop {
namespace {

using testing::Harness;

TEST(RunInputs, ATapNamesItsTileByIdAndAStaleIdDoesNothing) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    h.hold_new_tiles();
    const auto tiles = h.put_word({"C", "A", "T"}, {0, 1, 2});
    // Ids count from 1 in the order this board made its tiles.
    EXPECT_EQ(tiles[0]->tile_id, 1);
    EXPECT_EQ(tiles[2]->tile_id, 3);

    gm.apply(run_input::Tap{2});
    gm.apply(run_input::Tap{1});
    ASSERT_EQ(gm.run().selected().size(), 2u);
    EXPECT_EQ(gm.run().selected()[0], tiles[1]);
    EXPECT_EQ(gm.run().selected()[1], tiles[0]);
    gm.apply(run_input::Tap{99});  // no such tile on the board
    gm.apply(run_input::Tap{0});
    EXPECT_EQ(gm.run().selected().size(), 2u);
    gm.apply(run_input::Tap{2});  // a second tap lets go
    EXPECT_EQ(gm.run().selected().size(), 1u);
    gm.apply(run_input::Clear{});
    EXPECT_TRUE(gm.run().selected().empty());

    for (const int64_t id : {1, 2, 3}) gm.apply(run_input::Tap{id});
    gm.apply(run_input::Submit{});
    h.finish_resolution();
    EXPECT_EQ(gm.run().words_made(), 1);
    EXPECT_EQ(gm.run().longest_word(), "CAT");
}

TEST(RunInputs, PauseAndResumeAnswerOnlyTheStateTheyName) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    gm.apply(run_input::Resume{});  // nothing to resume
    EXPECT_EQ(gm.run().run_phase(), GameManager::RunPhase::RUNNING);
    gm.apply(run_input::Pause{});
    EXPECT_EQ(gm.run().run_phase(), GameManager::RunPhase::PAUSED);
    gm.apply(run_input::Pause{});  // already paused
    EXPECT_EQ(gm.run().run_phase(), GameManager::RunPhase::PAUSED);
    gm.apply(run_input::FocusRegained{});  // the focus coming back resumes nothing
    EXPECT_EQ(gm.run().run_phase(), GameManager::RunPhase::PAUSED);
    gm.apply(run_input::Resume{});
    EXPECT_EQ(gm.run().run_phase(), GameManager::RunPhase::RUNNING);
    EXPECT_EQ(h.view.only({"pause_menu", "pause_button"}), (std::vector<std::string>{"pause_menu", "pause_button"}));

    // The focus lost after the grace pauses the run, as the platform's notice does.
    h.set_time_msec(h.clock.msec + 3500);
    gm.apply(run_input::FocusLost{});
    EXPECT_EQ(gm.run().run_phase(), GameManager::RunPhase::PAUSED);
}

TEST(RunInputs, TheFlushQuestionAndItsAnswersAndTheTutorialsNext) {
    Harness h;
    h.start_normal_on_empty_board();
    GameManager& gm = *h.gm;
    gm.apply(run_input::FlushAsked{});
    EXPECT_EQ(gm.run().run_phase(), GameManager::RunPhase::FLUSH_QUESTION);
    gm.apply(run_input::FlushAnswered{false});
    EXPECT_EQ(gm.run().run_phase(), GameManager::RunPhase::RUNNING);
    EXPECT_FALSE(gm.run().storm_flush_used());
    gm.apply(run_input::FlushAsked{});
    gm.apply(run_input::FlushAnswered{true});
    EXPECT_EQ(gm.run().run_phase(), GameManager::RunPhase::FLUSHING);
    EXPECT_TRUE(gm.run().storm_flush_used());

    Harness t;
    t.gm->start_run();  // the tutorial is not complete yet
    ASSERT_EQ(t.gm->run().run_phase(), GameManager::RunPhase::TUTORIAL);
    for (int page = 0; page < 3; ++page) t.gm->apply(run_input::TutorialNext{});
    EXPECT_EQ(t.gm->run().run_phase(), GameManager::RunPhase::RUNNING);
    EXPECT_EQ(t.gm->run().status_text(), "BUILD YOUR FIRST WORD!");
}

TEST(RunInputs, TheWordSparkInputSetsOffTheBoardsSparkTile) {
    Harness h;
    h.start_normal_on_empty_board(3);
    GameManager& gm = *h.gm;
    h.hold_new_tiles();
    gm.apply(run_input::WordSpark{});  // no spark on the board: nothing
    EXPECT_FALSE(gm.run().resolving_word());
    for (int column = 0; column < 6; ++column) h.put("E", column);
    h.put_word({"S", "T", "O", "N", "E"}, {0, 1, 2, 3, 4});
    const TileRef spark = h.put("Z", 5, TileType::WORD_SPARK);
    gm.apply(run_input::WordSpark{});
    EXPECT_TRUE(gm.run().resolving_word());
    EXPECT_FALSE(gm.run().board().contains(spark));
    EXPECT_EQ(gm.run().status_text(), "✦ WORD SPARK FOUND A WORD!");
}

TEST(RunInputs, TheDeltaComesInWholeMicrosecondsAndIsTurnedIntoSeconds) {
    EXPECT_EQ(delta_seconds(340'000), 0.34);
    EXPECT_EQ(delta_seconds(1'000'000), 1.0);
    EXPECT_EQ(delta_seconds(0), 0.0);

    Harness h;
    h.gm->saves.complete_tutorial();
    h.gm->start_run();
    // The first tile falls 0.35 s into the run, as with the frame update in seconds.
    h.gm->advance(340'000);
    EXPECT_EQ(h.gm->run().board().tile_count(), 8);
    h.gm->advance(10'000);
    EXPECT_EQ(h.gm->run().board().tile_count(), 9);
}

}  // namespace
}  // namespace glimdrop
