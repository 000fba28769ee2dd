/*
 * Tests the operations that query or change a loaded save: games, daily runs, weekly goals, first
 * steps, charges, names and settings. The fixture loads a new player into a temporary directory; a
 * test then calls an operation and usually reads the file back, because an operation that saves
 * puts the whole record on disk. Starting states that would take long to reach are planted through
 * record_for_fixtures, which changes memory only, so they reach the file with the next operation
 * that writes. State lasts through a test, so the order of calls within one matters.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include "persistence/save_record_defaults.h"
#include "save_test_support.h"

namespace glimdrop {
namespace {

using nlohmann::json;
using save_test::identity_of;
using save_test::read_record;
using save_test::TempDir;

// A player who has launched once: the record is on disk and every operation writes to it.
class SaveOperations : public ::testing::Test {
protected:
    // Loading has already made the identity and granted three welcome charges, so tests that count
    // charges measure from a starting value and not from zero.
    SaveOperations() : saves(save_test::loaded(dir)) {}

    json file() const { return read_record(dir.save_file()); }
    // Runs `change` and tells whether it rewrote the file.
    template <typename Change>
    bool writes(Change&& change) {
        // The file's identity is compared, not its text, so a rewrite with the same content counts
        // as a write too.
        const auto before = identity_of(dir.save_file());
        change();
        return !(identity_of(dir.save_file()) == before);
    }
    int64_t charges() const { return saves.record()["storm_charges"].get<int64_t>(); }

    // dir must stand before saves: members are built in this order, and saves is made from dir.
    TempDir dir;
    SaveManager saves;
};

TEST_F(SaveOperations, EachOperationWritesOnlyWhenItSaysSo) {
    struct Case {
        const char* name;
        std::function<void(SaveManager&)> call;
        bool writes;
    };
    // The cases share one manager, so they run in sequence on the same record: the practice run
    // for day 99, for example, comes after day 100 was counted. An operation may write even if it
    // changes nothing, as the unknown first step does. With false as its last argument
    // record_achievement_progress leaves the file alone, and any change waits in memory for the
    // next write.
    const std::vector<Case> cases = {
        {"is_using_generated_name", [](SaveManager& s) { s.is_using_generated_name(); }, false},
        {"can_play_daily", [](SaveManager& s) { s.can_play_daily(5); }, false},
        {"first_steps", [](SaveManager& s) { s.first_steps(); }, false},
        {"achievement_stats", [](SaveManager& s) { s.achievement_stats(); }, false},
        {"record_achievement_progress later", [](SaveManager& s) { s.record_achievement_progress(9, 4, false); },
         false},
        {"record_powerups(0, 0)", [](SaveManager& s) { s.record_powerups(0, 0); }, false},
        {"record_powerups(-1, 0)", [](SaveManager& s) { s.record_powerups(-1, 0); }, false},
        {"spend more than held", [](SaveManager& s) { s.spend_storm_charges(99); }, false},
        {"set_player_name", [](SaveManager& s) { s.set_player_name("Ann"); }, true},
        {"record_game", [](SaveManager& s) { s.record_game(10, "CAT", 10, 1, 1, 30); }, true},
        {"save_settings", [](SaveManager& s) { s.save_settings(false, true, true); }, true},
        {"record_daily", [](SaveManager& s) { s.record_daily(100, 700, "BRONZE"); }, true},
        {"record_daily_practice", [](SaveManager& s) { s.record_daily_practice(99, 10); }, true},
        {"record_first_step unknown event", [](SaveManager& s) { s.record_first_step("dance"); }, true},
        {"weekly_progress with 0", [](SaveManager& s) { s.weekly_progress(10, "long_words", 12, 0); }, true},
        {"spend_storm_charges(1)", [](SaveManager& s) { s.spend_storm_charges(1); }, true},
        {"complete_tutorial", [](SaveManager& s) { s.complete_tutorial(); }, true},
        {"record_achievement_progress now", [](SaveManager& s) { s.record_achievement_progress(2, 1); }, true},
        {"record_powerups(0, 1)", [](SaveManager& s) { s.record_powerups(0, 1); }, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writes([&] { c.call(saves); }), c.writes) << c.name;
        if (c.writes) {
            // What was written is the whole record in memory.
            EXPECT_EQ(file(), saves.record()) << c.name;
        }
    }
}

TEST_F(SaveOperations, RecordGameKeepsTheTenBestSortedAndDropsTheLowest) {
    for (int64_t score : {500, 100, 900, 300, 700, 200, 1000, 400, 800, 600}) {
        saves.record_game(score, "", 0, 1, 0);
    }
    auto scores = [&] {
        std::vector<int64_t> out;
        // The array needs a named copy: file() returns a temporary, and a loop over a reference
        // into it would outlive it.
        const json top_ten = file()["recent_scores"];
        for (const auto& entry : top_ten) {
            out.push_back(entry["score"].get<int64_t>());
        }
        return out;
    };
    EXPECT_EQ(scores(), (std::vector<int64_t>{1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}));

    saves.record_game(50, "", 0, 1, 0);  // lower than all ten: stays out
    EXPECT_EQ(scores(), (std::vector<int64_t>{1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}));

    saves.record_game(650, "", 0, 1, 0);  // enters at its place, the lowest drops out
    EXPECT_EQ(scores(), (std::vector<int64_t>{1000, 900, 800, 700, 650, 600, 500, 400, 300, 200}));
    EXPECT_EQ(saves.record()["high_score"], 1000);
    // Ten games, then one too low for the list and one that entered it: all twelve count.
    EXPECT_EQ(saves.record()["total_games"], 12);
}

TEST_F(SaveOperations, RecordGameTurnsBareNumbersIntoFullEntries) {
    // The whole number and the real one become entries with empty details, while the text and the
    // null are dropped. The word of the new game is stored in upper case.
    saves.record_for_fixtures()["recent_scores"] = {900, 400.0, "odd", nullptr};
    saves.record_game(600, "quartz", 120, 3, 7, 95);
    const json expected = {
        {{"score", 900}, {"longest_word", ""}, {"words", 0}, {"duration", 0}},
        {{"score", 600}, {"longest_word", "QUARTZ"}, {"words", 7}, {"duration", 95}},
        {{"score", 400}, {"longest_word", ""}, {"words", 0}, {"duration", 0}},
    };
    EXPECT_EQ(file()["recent_scores"], expected);
}

TEST_F(SaveOperations, RecordGameRaisesTheRecordsAndAddsTheTotals) {
    saves.record_game(300, "QUEEN", 90, 3, 6, 120);
    saves.record_game(200, "JOKER", 200, 2, 4, 60);  // same length: the stored word stays
    saves.record_game(100, "ZAP", 10, 5, 1, 15);
    // Each record comes from a different game: the score from the first, the word score from the
    // second, the combo from the third. The totals add up: 6 + 4 + 1 = 11 words and 120 + 60 + 15
    // = 195 seconds.
    const json f = file();
    EXPECT_EQ(f["high_score"], 300);
    EXPECT_EQ(f["highest_word_score"], 200);
    EXPECT_EQ(f["longest_word"], "QUEEN");
    EXPECT_EQ(f["highest_combo"], 5);
    EXPECT_EQ(f["total_games"], 3);
    EXPECT_EQ(f["total_words"], 11);
    EXPECT_EQ(f["total_play_seconds"], 195);
    EXPECT_EQ(f["achievement_stats"]["max_word_length"], 5);
    EXPECT_EQ(f["achievement_stats"]["max_combo"], 5);

    // A longer word wins by its length alone, though this game scores less than the others.
    saves.record_game(50, "QUIZZES", 10, 1, 1, 10);
    EXPECT_EQ(file()["longest_word"], "QUIZZES");
    EXPECT_EQ(file()["achievement_stats"]["max_word_length"], 7);
}

TEST_F(SaveOperations, OnlyTheFirstFinishedRunGivesTheStarterCharge) {
    const int64_t start = charges();
    // A run with no score and no words still counts as finished.
    saves.record_game(0, "", 0, 1, 0);
    EXPECT_EQ(charges(), start + 1);
    EXPECT_TRUE(file()["starter_charge_granted"].get<bool>());
    saves.record_game(5000, "", 0, 1, 0);
    EXPECT_EQ(charges(), start + 1);
}

TEST_F(SaveOperations, SetPlayerNameTrimsAndCutsToTwentyCharacters) {
    // Trimming comes before cutting. Without its outer blanks the third name has 21 characters, so
    // only the last one goes; cutting first would spend part of the twenty on leading spaces. A
    // fox takes four bytes in UTF-8, so a kept name may be 80 bytes long.
    const std::pair<std::string, std::string> cases[] = {
        {"  Ann \t\n", "Ann"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
        {"   Zoë Ångström-Øresund!  ", "Zoë Ångström-Øresund"},  // characters, not bytes
        {"🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊",
         "🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊"},
    };
    for (const auto& [given, kept] : cases) {
        saves.set_player_name(given);
        EXPECT_EQ(file()["player_name"], kept) << given;
        EXPECT_FALSE(file()["player_name_auto"].get<bool>());
        EXPECT_FALSE(saves.is_using_generated_name());
    }
}

TEST_F(SaveOperations, ANameWithBrokenTextStillLeavesAReadableFile) {
    // The byte ff never occurs in valid UTF-8, and the JSON library by default throws when asked
    // to write such text. The test asks only that the file can still be parsed, not what the name
    // turns into.
    saves.set_player_name("Ann\xff");
    const json f = file();
    ASSERT_TRUE(f.is_object());
    EXPECT_EQ(f["high_score"], 0);
}

TEST_F(SaveOperations, SaveSettingsStoresTheThreeFlags) {
    saves.save_settings(false, true, false);
    EXPECT_FALSE(file()["music_enabled"].get<bool>());
    EXPECT_TRUE(file()["sound_enabled"].get<bool>());
    EXPECT_FALSE(file()["vibration_enabled"].get<bool>());
}

TEST_F(SaveOperations, TheStreakGrowsOnlyOnTheDayAfterTheLastCountedRun) {
    struct Case {
        int64_t last_day;
        int64_t streak;
        int64_t day;
        int64_t expected;
    };
    const Case cases[] = {
        {99, 4, 100, 5},  // the next day
        {97, 4, 100, 1},  // days missed
        {-1, 0, 100, 1},  // a new record
    };
    for (const auto& c : cases) {
        // Planting the last day also reopens day 100, which the previous pass has counted.
        saves.record_for_fixtures()["daily_last_day"] = c.last_day;
        saves.record_for_fixtures()["daily_streak"] = c.streak;
        // The best streak keeps its highest value, so without this reset the 5 of the first case
        // would hide the 1 expected from the second.
        saves.record_for_fixtures()["achievement_stats"]["best_daily_streak"] = 0;
        saves.record_daily(c.day, 100);
        EXPECT_EQ(file()["daily_streak"], c.expected) << c.last_day;
        EXPECT_EQ(file()["daily_last_day"], c.day);
        EXPECT_EQ(file()["achievement_stats"]["best_daily_streak"], c.expected);
    }
}

TEST_F(SaveOperations, ADayAtOrBeforeTheLastCountedDayIsNeverOpenAndNeverCounted) {
    // Played at UTC+10 on day 100; then the local day goes back (a trip west, a clock set
    // back) to 99, and comes forward again to 100.
    EXPECT_EQ(saves.record_daily(99, 900, "SILVER"), 2);
    EXPECT_EQ(saves.record_daily(100, 2500, "GOLD", "glimmer", true), 3);
    const json counted = file();
    for (const int64_t day : {100, 99, 42}) {
        EXPECT_FALSE(saves.can_play_daily(day)) << day;
        // A refused run pays 0, although its medal would be worth 3, and must not even rewrite the
        // file.
        EXPECT_FALSE(writes([&] { EXPECT_EQ(saves.record_daily(day, 2500, "GOLD", "glimmer", true), 0); })) << day;
        EXPECT_EQ(saves.record(), counted) << day;
    }
    // The traveller keeps the streak, and the next day counts as ever.
    EXPECT_EQ(file()["daily_streak"], 2);
    EXPECT_TRUE(saves.can_play_daily(101));
    saves.record_daily(101, 10);
    EXPECT_EQ(file()["daily_streak"], 3);
    // One gold medal and three history entries, for days 99, 100 and 101: the refused runs left no
    // trace in either.
    EXPECT_EQ(file()["achievement_stats"]["gold_medals"], 1);
    EXPECT_EQ(file()["daily_history"].size(), 3u);
}

TEST_F(SaveOperations, RecordDailyRewardsTheMedalAndCountsIt) {
    struct Case {
        const char* medal;
        int64_t reward;
        const char* counter;
    };
    // Medals are matched exactly: gold in lower case pays nothing and raises no counter, yet it is
    // stored in the history as given.
    const Case cases[] = {
        {"NONE", 0, nullptr},       {"BRONZE", 1, "bronze_medals"}, {"SILVER", 2, "silver_medals"},
        {"GOLD", 3, "gold_medals"}, {"gold", 0, nullptr},
    };
    int64_t day = 200;
    for (const auto& c : cases) {
        const json stats_before = saves.achievement_stats();
        const int64_t before = charges();
        // The day is raised before each call, so the runs fall on 201 to 205. Consecutive days
        // keep every run open and bring the streak to 5.
        EXPECT_EQ(saves.record_daily(++day, 1500, c.medal, "glimmer", true), c.reward) << c.medal;
        EXPECT_EQ(charges(), before + c.reward);
        // The expected counters are built from the old ones, so a change to any counter other than
        // the best streak and this medal's own fails the comparison.
        json stats_expected = stats_before;
        stats_expected["best_daily_streak"] =
            std::max(stats_before["best_daily_streak"].get<int64_t>(), file()["daily_streak"].get<int64_t>());
        if (c.counter) {
            stats_expected[c.counter] = stats_before[c.counter].get<int64_t>() + 1;
        }
        EXPECT_EQ(file()["achievement_stats"], stats_expected) << c.medal;
        const json entry = file()["daily_history"][0];
        EXPECT_EQ(entry, json({{"day", day},
                               {"score", 1500},
                               {"medal", c.medal},
                               {"featured_word", "GLIMMER"},
                               {"featured_found", true}}));
        EXPECT_FALSE(saves.can_play_daily(day));
        EXPECT_TRUE(saves.can_play_daily(day + 1));
    }
    EXPECT_EQ(file()["daily_best_score"], 1500);
    EXPECT_EQ(file()["daily_streak"], 5);
}

TEST_F(SaveOperations, PracticeRunsAddHistoryAndNothingElse) {
    saves.record_daily(300, 900, "SILVER");
    const json before = saves.record();
    // The practice score is higher than the counted 900, but it may not reach the best score, the
    // streak, the last day or the charges. Comparing whole records covers all of these at once.
    saves.record_daily_practice(295, 2500, "comet", false);

    json expected = before;
    // Sorted by day, 295 stands after 300 although it was added later.
    expected["daily_history"] = {
        before["daily_history"][0],
        {{"day", 295},
         {"score", 2500},
         {"medal", "PRACTICE"},
         {"featured_word", "COMET"},
         {"featured_found", false},
         {"practice", true}},
    };
    EXPECT_EQ(file(), expected);
}

TEST_F(SaveOperations, HistoryIsNewestDayFirstAndHoldsAtMost365Days) {
    saves.record_for_fixtures()["daily_history"] = json::array();
    // Filled oldest first, the reverse of the order the history keeps, so the operation has to
    // sort it.
    for (int64_t day = 1; day <= 365; ++day) {
        saves.record_for_fixtures()["daily_history"].push_back({{"day", day}, {"score", day}, {"medal", "NONE"}});
    }
    saves.record_for_fixtures()["daily_history"].push_back("not an entry");
    saves.record_daily_practice(366, 1);
    json history = file()["daily_history"];
    // 366 real entries remain after the text is dropped, one over the limit, so day 1 goes and day
    // 2 becomes the oldest.
    ASSERT_EQ(history.size(), 365u);
    EXPECT_EQ(history.front()["day"], 366);
    EXPECT_EQ(history.back()["day"], 2);
    for (size_t i = 1; i < history.size(); ++i) {
        ASSERT_GT(history[i - 1]["day"].get<int64_t>(), history[i]["day"].get<int64_t>());
    }

    // A replay of an old day sorts into its place; the oldest still goes first.
    saves.record_daily(100, 1);
    // The practice run did not move the last counted day, so day 100 was still open. Its new entry
    // makes 366 again, which pushes out day 2 and leaves two entries for day 100.
    history = file()["daily_history"];
    ASSERT_EQ(history.size(), 365u);
    EXPECT_EQ(history.back()["day"], 3);
    EXPECT_EQ(std::count_if(history.begin(), history.end(), [](const json& e) { return e["day"] == 100; }), 2);
}

TEST_F(SaveOperations, FirstStepsCompleteOnceAndPayOneChargeEach) {
    struct Step {
        const char* event;
        const char* completed;
    };
    // The words step needs three words. A fourth pays nothing, and the stored count stays at 3.
    const Step steps[] = {
        {"word", ""},
        {"word", ""},
        {"word", "WORD BUILDER"},
        {"word", ""},
        {"power", "POWER PLAYER"},
        {"power", ""},
        {"score", "500 CLUB"},
        {"score", ""},
        {"daily", "DAILY STARTER"},
        {"daily", ""},
        {"something", ""},
    };
    int64_t expected_charges = charges();
    for (const auto& step : steps) {
        bool wrote = false;
        std::string name;
        wrote = writes([&] { name = saves.record_first_step(step.event); });
        EXPECT_EQ(name, step.completed) << step.event;
        EXPECT_TRUE(wrote) << step.event;
        expected_charges += name.empty() ? 0 : 1;
        EXPECT_EQ(charges(), expected_charges);
    }
    // A fresh first_steps record has four keys, so one of these five was added along the way; the
    // unknown event adds none.
    EXPECT_EQ(file()["first_steps"], json({{"valid_words", 3},
                                           {"power_used", true},
                                           {"score_500", true},
                                           {"daily_done", true},
                                           {"words_rewarded", true}}));
}

TEST_F(SaveOperations, NestedRecordsOfTheWrongTypeAreRepairedByTheirOperations) {
    for (const json& bad : {json::array({1}), json(3), json("x"), json(nullptr)}) {
        saves.record_for_fixtures()["first_steps"] = bad;
        saves.record_for_fixtures()["achievement_stats"] = bad;
        saves.record_for_fixtures()["weekly"] = bad;
        EXPECT_EQ(saves.first_steps(), SaveRecordDefaults::first_steps());
        EXPECT_EQ(saves.achievement_stats(), SaveRecordDefaults::achievement_stats());
        EXPECT_EQ(saves.weekly_progress(7, "column_clears", 8, 1)["progress"], 1);

        // Spoilt again, so that record_powerups meets the bad value itself, whatever the calls
        // above have put right.
        saves.record_for_fixtures()["achievement_stats"] = bad;
        saves.record_powerups(2, 1);
        EXPECT_EQ(file()["achievement_stats"]["bombs_used"], 2);
        saves.record_for_fixtures()["first_steps"] = bad;
        EXPECT_EQ(saves.record_first_step("word"), "");
        EXPECT_EQ(file()["first_steps"]["valid_words"], 1);
    }
}

TEST_F(SaveOperations, TheWeeklyGoalCompletesOnceAndStaysCompleteForItsWeek) {
    for (int call = 1; call <= 7; ++call) {
        const json weekly = saves.weekly_progress(2900, "column_clears", 8, 1);
        EXPECT_EQ(weekly["progress"], call);
        EXPECT_FALSE(weekly["complete"].get<bool>());
        EXPECT_FALSE(weekly["just_completed"].get<bool>());
    }
    EXPECT_FALSE(saves.record()["aurora_theme_unlocked"].get<bool>());

    // Held by reference on purpose: a copy would keep the values of this call and could not show
    // the change checked below.
    const json& eighth = saves.weekly_progress(2900, "column_clears", 8, 1);
    EXPECT_EQ(file()["weekly"], json({{"week", 2900},
                                      {"goal", "column_clears"},
                                      {"progress", 8},
                                      {"target", 8},
                                      {"complete", true},
                                      {"just_completed", true}}));
    EXPECT_TRUE(file()["aurora_theme_unlocked"].get<bool>());

    saves.weekly_progress(2900, "column_clears", 8, 1);
    // The record handed back earlier is the one in the save: it shows the later call.
    EXPECT_EQ(eighth["progress"], 8);
    EXPECT_TRUE(eighth["complete"].get<bool>());
    EXPECT_FALSE(eighth["just_completed"].get<bool>());
    EXPECT_FALSE(file()["weekly"]["just_completed"].get<bool>());

    // A new week, or another goal, starts again; the theme stays unlocked.
    for (const auto& [week, goal] : {std::pair<int64_t, const char*>{2901, "column_clears"}, {2901, "long_words"}}) {
        // The first pass changes the week, the second only the goal; either is enough to start
        // again from 1 of 12.
        const json& fresh = saves.weekly_progress(week, goal, 12, 1);
        EXPECT_EQ(fresh, json({{"week", week},
                               {"goal", goal},
                               {"progress", 1},
                               {"target", 12},
                               {"complete", false},
                               {"just_completed", false}}));
        EXPECT_TRUE(file()["aurora_theme_unlocked"].get<bool>());
    }
}

TEST_F(SaveOperations, WeeklyProgressNeverPassesTheTarget) {
    // 25 steps at once are capped at 10 and still count as completing the goal.
    const json& weekly = saves.weekly_progress(5, "power_words", 10, 25);
    EXPECT_EQ(weekly["progress"], 10);
    EXPECT_TRUE(weekly["just_completed"].get<bool>());
}

TEST_F(SaveOperations, SpendingNeedsEnoughChargesAndNeverAddsAny) {
    struct Case {
        int64_t held;
        int64_t amount;
        bool spent;
        int64_t left;
    };
    // A negative amount has to be refused, since 2 - (-1) would raise the count to 3. Spending
    // down to exactly 0 is allowed.
    const Case cases[] = {
        {1, 1, true, 0}, {0, 1, false, 0}, {3, 2, true, 1}, {2, 3, false, 2}, {2, -1, false, 2},
    };
    for (const auto& c : cases) {
        saves.record_for_fixtures()["storm_charges"] = c.held;
        bool spent = false;
        const bool wrote = writes([&] { spent = saves.spend_storm_charges(c.amount); });
        EXPECT_EQ(spent, c.spent) << c.held << " - " << c.amount;
        EXPECT_EQ(wrote, c.spent);
        EXPECT_EQ(charges(), c.left);
    }
}

TEST_F(SaveOperations, AchievementCountersOnlyGrow) {
    saves.record_achievement_progress(6, 3);
    saves.record_achievement_progress(4, 2);
    saves.record_powerups(1, 0);
    saves.record_powerups(2, 3);
    // The two counts are judged apart: -5 bombs are ignored, so 1 + 2 = 3 stands, while the freeze
    // beside them still counts and brings 3 to 4.
    saves.record_powerups(-5, 1);
    const json stats = file()["achievement_stats"];
    EXPECT_EQ(stats["max_word_length"], 6);
    EXPECT_EQ(stats["max_combo"], 3);
    EXPECT_EQ(stats["bombs_used"], 3);
    EXPECT_EQ(stats["freeze_used"], 4);
}

TEST_F(SaveOperations, CompleteTutorialIsRemembered) {
    saves.complete_tutorial();
    EXPECT_TRUE(file()["tutorial_complete"].get<bool>());
    // A second manager loads the same file, so the flag must have come from disk.
    EXPECT_TRUE(save_test::loaded(dir).record()["tutorial_complete"].get<bool>());
}

TEST_F(SaveOperations, ARecordReplacedByNonsenseIsRebuiltRatherThanCrashing) {
    // An array has no keys to set, so the operation has to rebuild the full set of defaults before
    // it can store its flag and write.
    saves.record_for_fixtures() = json::array();
    saves.complete_tutorial();
    EXPECT_TRUE(file().is_object());
    EXPECT_EQ(file().size(), SaveRecordDefaults::KEY_COUNT);
}

}  // namespace
}  // namespace glimdrop
