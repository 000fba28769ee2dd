// The player's progress that a run reads and moves: the plain form held in memory (a run
// played without a save) moves the Storm Charges, the tutorial and the first steps exactly as
// the save does, so that a replayed run can flush where the played one could.

#include "game_test_support.h"

#include "session/save_run_progress.h"
#include "run/plain_run_progress.h"

namespace glimdrop {
namespace {

TEST(RunProgress, ThePlainFormMovesChargesTutorialAndFirstStepsAsTheSaveDoes) {
    struct Case {
        std::string name;
        RunProgress::Start start;
        std::vector<std::string> steps;  // a first step's event, or "spend", or "tutorial"
    };
    RunProgress::Start fresh;
    fresh.tutorial_complete = false;
    RunProgress::Start two_words;
    two_words.first_step_words = 2;
    two_words.storm_charges = 1;
    RunProgress::Start all_done;
    all_done.first_step_words = 3;
    all_done.first_step_words_rewarded = true;
    all_done.first_step_power = true;
    all_done.first_step_score = true;
    all_done.storm_charges = 4;
    const std::vector<Case> cases = {
        {"a first run: three words, a power, 500 points",
         fresh,
         {"tutorial", "word", "word", "spend", "word", "power", "word", "power", "score", "spend", "spend", "spend"}},
        {"the third word pays once", two_words, {"word", "word", "word", "spend", "spend", "spend"}},
        {"every step taken before", all_done, {"word", "power", "score", "spend", "spend", "spend", "spend", "spend"}},
        {"no charge to spend", RunProgress::Start{}, {"spend", "score", "spend", "spend"}},
        {"an unknown step pays nothing", RunProgress::Start{}, {"daily", "weekly", "", "spend"}},
    };
    for (const Case& c : cases) {
        ManualClock clock;
        SaveManager saves("", &clock);
        saves.load_data();
        SaveRunProgress kept(saves, [] { return int64_t{19877}; });
        PlainRunProgress plain;
        kept.replay_from(c.start);
        plain.replay_from(c.start);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const std::string& step = c.steps[i];
            const std::string at = c.name + ", step " + std::to_string(i) + " (" + step + ")";
            if (step == "spend") {
                EXPECT_EQ(plain.spend_storm_charges(glimdrop::Run::STORM_FLUSH_COST), kept.spend_storm_charges(glimdrop::Run::STORM_FLUSH_COST))
                    << at;
            } else if (step == "tutorial") {
                plain.complete_tutorial();
                kept.complete_tutorial();
            } else if (step != "daily") {  // only the end of a counted daily takes that one, from the save
                EXPECT_EQ(plain.first_step(step), kept.first_step(step)) << at;
            }
            EXPECT_EQ(plain.storm_charges(), kept.storm_charges()) << at;
            EXPECT_EQ(plain.tutorial_complete(), kept.tutorial_complete()) << at;
        }
    }
}

TEST(RunProgress, ABareRunPlaysOnThePlainFormWithoutAViewOrASave) {
    // A run that needs a Storm Charge for its flush gets it from its first steps, as in the game.
    testing::TempDir dir;
    const auto word_list = dir.path() / "words.txt";
    {
        std::ofstream out(word_list);
        for (const std::string& word : testing::fixture_words()) out << word << "\n";
    }
    glimdrop::Run run(DictionaryService(word_list.string()));
    ASSERT_TRUE(run.load_dictionary());
    RunProgress::Start start;
    start.first_step_words = 2;
    run.progress().replay_from(start);
    run.set_normal_run_seed(5);
    run.start(false, 19877, false);
    EXPECT_EQ(run.run_phase(), glimdrop::Run::RunPhase::RUNNING);
    EXPECT_EQ(run.board().tile_count(), glimdrop::Run::OPENING_TILES);
    run.apply(run_input::FlushAsked{});
    EXPECT_EQ(run.run_phase(), glimdrop::Run::RunPhase::RUNNING);  // no charge yet
    EXPECT_EQ(run.progress().first_step("word"), "WORD BUILDER");
    run.apply(run_input::FlushAsked{});
    EXPECT_EQ(run.run_phase(), glimdrop::Run::RunPhase::FLUSH_QUESTION);
    run.apply(run_input::FlushAnswered{true});
    EXPECT_EQ(run.progress().storm_charges(), 0);
    // The sweep's pause, then the fresh tiles, before the first new tile falls.
    for (int i = 0; i < 24; ++i) run.advance(16'667);
    EXPECT_TRUE(run.storm_flush_used());
    EXPECT_EQ(run.board().tile_count(), glimdrop::Run::STORM_FLUSH_TILES);
    bool flushed = false;
    for (const RunEvent& event : run.drain_events()) flushed = flushed || std::holds_alternative<run_event::Flushed>(event);
    EXPECT_TRUE(flushed);
}

}  // namespace
}  // namespace glimdrop
