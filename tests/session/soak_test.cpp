// The bot's soak: hundreds of seeded runs of every kind played to their end on one controller
// each, every rule that must always hold checked after every frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "base/clock.h"
#include "session/game_manager.h"
#include "board_words.h"
#include "soak_bot.h"
#include "scratch_folder.h"

namespace glimdrop {
namespace {

// The parameter is both the bot's random seed and the number of days the clock's start is moved
// on, so each instance plays its own runs on its own dates.
class Soak : public ::testing::TestWithParam<uint64_t> {};

TEST_P(Soak, HundredRunsOfEveryKindKeepEveryInvariant) {
    const std::filesystem::path folder = testing::scratch_folder("glimdrop-soak-");
    {
        // This scope ends the controller's life before the folder holding its save file is
        // removed.
        ManualClock clock;
        clock.msec = 5'000'000;
        // Seed 3 starts 36000 seconds, ten hours, into day 19880 of the Unix epoch.
        clock.unix_seconds = 19877.0 * 86400.0 + 36000.0 + static_cast<double>(GetParam()) * 86400.0;
        GameManager gm((folder / "save.json").string(),
                       std::string(GLIMDROP_SOURCE_ASSETS) + "/dictionaries/en_gb_game.txt", &clock);
        gm.run().load_dictionary();
        gm.saves.load_data();
        const std::vector<std::string> words = testing::spellable_words(gm.run().dictionary());
        // A dictionary that did not load stops the test here, not as a low word count after a
        // hundred runs.
        ASSERT_GT(words.size(), 1000u);

        // The bot keeps references to the controller, the clock and the word list, so all three
        // are declared before it.
        testing::SoakBot bot(gm, clock, GetParam(), words);
        for (int run = 0; run < 100; ++run) {
            ASSERT_TRUE(bot.play_run()) << bot.failure;
        }
        const auto& totals = bot.totals;
        // The bot did play: words, sparks, flushes, daily runs, runs left mid-word.
        EXPECT_EQ(totals.runs, 100);
        EXPECT_GT(totals.words, 300);
        EXPECT_GT(totals.sparks_used, 0);
        EXPECT_GT(totals.flushes, 0);
        // The bot picks a daily or practice run for 35 rolls in 100, so about 35 are expected and
        // 10 leaves room for chance.
        EXPECT_GT(totals.daily, 10);
        EXPECT_GT(totals.left_resolving, 0);
        EXPECT_GT(totals.ended, 30);
        EXPECT_LE(gm.saves.record()["recent_scores"].size(), 10u);
        std::printf(
            "soak %llu: %lld runs (%lld ended, %lld left, %lld mid-word, %lld daily), %lld words, "
            "%lld sparks, %lld flushes, %.0f game seconds\n",
            static_cast<unsigned long long>(GetParam()), static_cast<long long>(totals.runs),
            static_cast<long long>(totals.ended), static_cast<long long>(totals.left),
            static_cast<long long>(totals.left_resolving), static_cast<long long>(totals.daily),
            static_cast<long long>(totals.words), static_cast<long long>(totals.sparks_used),
            static_cast<long long>(totals.flushes), static_cast<double>(totals.frames) / 60.0);
    }
    // With an error code given, a failed removal is not thrown and cannot fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
}  // namespace glimdrop
