// Progress beyond a run: achievement unlocks and their order, the weekly goal's rotation and
// completion, and the run's badges.

#include "game_test_support.h"

#include "base/json_values.h"

namespace glimdrop {
namespace {

using testing::Harness;

// The run's word_accepted books the word's length and combo in the achievement stats and returns
// at most one unlock, even when several thresholds fall together. The rows fix which one wins:
// length beats combo and bombs, and the higher step of a family beats the lower. A first 10-letter
// word passes both 7 and 10 but reports LEXICON LEGEND; 8 letters with the tenth bomb report
// WORDSMITH, not DEMOLITION.
TEST(Progression, AchievementUnlocksFirstThresholdCrossedOnly) {
    struct Case {
        std::string name;
        // Brings a fresh save to the state that the word meets. It is a plain function pointer, so
        // the lambdas in the table can't capture anything.
        void (*before)(SaveManager&);
        int64_t length;
        int64_t combo;
        int64_t bombs;
        int64_t freezes;
        std::string unlock;  // "title|icon", "" for none
    };
    const auto nothing = [](SaveManager&) {};
    // A step is crossed when the best so far lies below it and this word reaches it. After a
    // record combo of 4, another 4 unlocks nothing, while 5 crosses the step at 5. Bombs and
    // freezes add up instead: 9 bombs and 1 make 10, 8 and 1 stop at 9, and 9 freezes and 2 go
    // from 9 to 11, which still counts although 10 itself is skipped.
    const std::vector<Case> cases = {
        {"a first 10-letter word", nothing, 10, 1, 0, 0, "LEXICON LEGEND|👑"},
        {"7 letters and combo 5 at once", nothing, 7, 5, 0, 0, "WORDSMITH|📖"},
        {"combo 5", nothing, 3, 5, 0, 0, "COMBO TITAN|⚡"},
        {"combo 3", nothing, 3, 3, 0, 0, "COMBO MASTER|🔥"},
        {"combo 4 after a record combo of 4", [](SaveManager& saves) { saves.record_for_fixtures()["highest_combo"] = 4; }, 3, 4, 0, 0,
         ""},
        {"combo 5 after a record combo of 4", [](SaveManager& saves) { saves.record_for_fixtures()["highest_combo"] = 4; }, 3, 5, 0, 0,
         "COMBO TITAN|⚡"},
        {"a 7-letter word after a record longest word of 10",
         [](SaveManager& saves) { saves.record_for_fixtures()["longest_word"] = "STRAWBERRY"; }, 7, 1, 0, 0, ""},
        {"the tenth bomb", [](SaveManager& saves) { saves.record_powerups(9, 0); }, 3, 1, 1, 0, "DEMOLITION|💣"},
        {"the ninth bomb", [](SaveManager& saves) { saves.record_powerups(8, 0); }, 3, 1, 1, 0, ""},
        {"two freezes past ten", [](SaveManager& saves) { saves.record_powerups(0, 9); }, 3, 1, 0, 2, "ICE BREAKER|❄"},
        {"a bomb and a long word", [](SaveManager& saves) { saves.record_powerups(9, 0); }, 8, 1, 1, 0, "WORDSMITH|📖"},
        {"nothing new", [](SaveManager& saves) { saves.record_achievement_progress(8, 6); }, 7, 5, 0, 0, ""},
    };
    for (const Case& c : cases) {
        Harness h;
        // Earlier progress has to be in the save before the word is accepted, because the unlock
        // depends on what was reached until then.
        c.before(h.gm->saves);
        const auto unlock = h.gm->run_progress.word_accepted(c.length, c.combo, c.bombs, c.freezes);
        EXPECT_EQ(unlock ? unlock->title + "|" + unlock->icon : "", c.unlock) << c.name;
        const nlohmann::json& stats = h.gm->saves.achievement_stats();
        // These are maxima, hence "at least": in the last row the stats keep 8 and 6 although the
        // word brings 7 and 5.
        EXPECT_GE(JsonValues::whole(stats, "max_word_length", 0), c.length) << c.name;
        EXPECT_GE(JsonValues::whole(stats, "max_combo", 0), c.combo) << c.name;
    }
}

// The week is the day number divided by 7, rounded down, and the goal follows from the week's
// remainder by 3. Day 19877 lies in week 2839, which leaves 1, so it gets column_clears; week 2838
// leaves 0 and gets long_words.
TEST(Progression, WeeklyGoalRotatesEveryThursdayAmongThree) {
    struct Case {
        int64_t day;
        int64_t week;
        std::string id;
        int64_t target;
    };
    // The pairs 0 and 6, 14 and 20 are the first and last days of one week, and 7 and 21 open the
    // next, so a shift of the week's edge by one day fails here.
    const std::vector<Case> cases = {
        {0, 0, "long_words", 12},          {6, 0, "long_words", 12},        {7, 1, "column_clears", 8},
        {14, 2, "power_words", 10},        {20, 2, "power_words", 10},      {21, 3, "long_words", 12},
        {19877, 2839, "column_clears", 8}, {19866, 2838, "long_words", 12},
    };
    for (const Case& c : cases) {
        const auto goal = weekly_goal_for_day(c.day);
        EXPECT_EQ(goal.week, c.week) << c.day;
        EXPECT_EQ(goal.id, c.id) << c.day;
        EXPECT_EQ(goal.target, c.target) << c.day;
    }
    // Day 0 was a Thursday.
    EXPECT_EQ(date_for_day(7), (CalendarDate{1970, 1, 8}));
}

// A word adds 1 or 0, whatever its size: 9 letters count no more than 6. Each goal looks at its
// own figure and ignores the others, so 5 letters with a column clear add nothing to long_words,
// and 8 letters without one add nothing to column_clears. An unknown goal id gives 0.
TEST(Progression, WordsCountOneTowardTheGoalTheyFit) {
    struct Case {
        std::string goal;
        int64_t length;
        bool column_clear;
        bool any_power;
        int64_t amount;
    };
    const std::vector<Case> cases = {
        {"long_words", 6, false, false, 1},  {"long_words", 5, true, true, 0},     {"long_words", 9, true, true, 1},
        {"column_clears", 3, true, true, 1}, {"column_clears", 8, false, true, 0}, {"power_words", 7, false, true, 1},
        {"power_words", 7, false, false, 0}, {"unknown", 7, true, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(weekly_amount(c.goal, c.length, c.column_clear, c.any_power), c.amount) << c.goal << " " << c.length;
    }
}

// Twelve six-letter words complete the goal in one run. The date then moves on under the same run,
// which shows that progress belongs to the week and not to the run.
TEST(Progression, WeeklyGoalBurstsOnTheWordThatCompletesItEveryWeek) {
    Harness h;
    GameManager& gm = *h.gm;
    h.clock.unix_seconds = 19866.0 * 86400.0 + 43200.0;  // week 2838: long words
    h.start_normal_on_empty_board();
    h.hold_new_tiles();
    // Makes one long word and returns how many completion bursts it caused. The board is emptied
    // first because the row of Es stays behind after each word and would otherwise pile up.
    const auto long_word = [&] {
        gm.run().arrange([&](RunSetup& s) { s.board.clear(); });
        for (int column = 0; column < 6; ++column) h.put("E", column);
        // The view keeps its events until cleared, so without this a burst from an earlier word
        // would be counted again.
        h.view.clear();
        h.make_word(h.put_word({"S", "T", "O", "N", "E", "S"}, {0, 1, 2, 3, 4, 5}));
        return h.view.count("achievement:WEEKLY COMPLETE!\nAURORA THEME UNLOCKED|🌌");
    };
    // The target is 12, so the first 11 words must stay silent; ASSERT stops at the first that
    // doesn't.
    for (int word = 1; word <= 11; ++word) ASSERT_EQ(long_word(), 0) << word;
    EXPECT_EQ(long_word(), 1);
    EXPECT_EQ(long_word(), 0);  // the 13th counts nothing
    EXPECT_TRUE(JsonValues::flag(gm.saves.record(), "aurora_theme_unlocked", false));
    // Still 12 after the 13th word: progress stops at the target.
    EXPECT_EQ(JsonValues::whole(gm.saves.record()["weekly"], "progress", 0), 12);

    // Three weeks on the goal is long words again: it starts from 0 and bursts again.
    h.clock.unix_seconds += 21.0 * 86400.0;
    for (int word = 1; word <= 11; ++word) ASSERT_EQ(long_word(), 0) << word;
    // The theme has been unlocked since the first round, yet completing the goal in a new week
    // still bursts.
    EXPECT_EQ(long_word(), 1);
}

// Badges are built from the run's longest word and best combo, not from saved progress. Each
// family shows just its highest step: 10 letters give LEXICON LEGEND without WORDSMITH, and combo
// 5 gives COMBO TITAN without COMBO MASTER. With no badge and no new best, a hint takes their
// place.
TEST(Progression, RunBadgesDescribeTheRunAlone) {
    struct Case {
        std::string longest;
        int64_t best_combo;
        bool new_best_combo;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"", 1, false, "🏅  RUN ACHIEVEMENTS\nKeep playing to unlock your first badge"},
        {"EXAMPLE", 2, false, "🏅  RUN ACHIEVEMENTS\n📖 WORDSMITH"},
        {"QUIETNESS", 3, false, "🏅  RUN ACHIEVEMENTS\n📖 WORDSMITH  •  ⚡ COMBO MASTER"},
        {"STRAWBERRY", 5, true,
         "🏅  RUN ACHIEVEMENTS\n👑 LEXICON LEGEND  •  🌩 COMBO TITAN\n⚡ NEW BEST COMBO!"},
        {"CAT", 4, true, "🏅  RUN ACHIEVEMENTS\n⚡ COMBO MASTER\n⚡ NEW BEST COMBO!"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.gm->run().arrange([&](RunSetup& s) {
            s.longest_word = c.longest;
            s.best_combo = c.best_combo;
        });
        // The new-best flag lives on the manager and not in the run's setup, so it is set apart.
        // It adds a line of its own and doesn't follow from best_combo: combo 3 without the flag
        // shows no such line.
        h.gm->run_new_best_combo = c.new_best_combo;
        EXPECT_EQ(h.gm->run_achievements_text(), c.text) << c.longest;
    }
}

// Fixes text, icons, targets and order on a fresh save. The combo rows start at 1 rather than 0.
// The order matters beyond this test, as the next one matches progress by position.
TEST(Progression, AchievementsScreenRowsInOrderWithTheirIcons) {
    Harness h;
    std::vector<std::string> rows;
    for (const GameManager::Achievement& a : h.gm->achievements()) {
        rows.push_back(a.icon + " " + a.title + " | " + a.detail + " | " + std::to_string(a.progress) + "/" +
                       std::to_string(a.target));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "📖 WORDSMITH | Make a 7-letter word | 0/7",
                        "👑 LEXICON LEGEND | Make a 10-letter word | 0/10",
                        "⚡ COMBO MASTER | Reach a ×3 combo | 1/3",
                        "🌩 COMBO TITAN | Reach a ×5 combo | 1/5",
                        "💣 DEMOLITION | Use 10 bomb tiles | 0/10",
                        "❄ ICE BREAKER | Use 10 freeze tiles | 0/10",
                        "🔥 DAILY REGULAR | Build a 3-day Daily streak | 0/3",
                        "🌞 WEEKLONG | Build a 7-day Daily streak | 0/7",
                        "🏆 MEDAL CABINET | Earn Bronze, Silver and Gold medals | 0/3",
                    }));
}

// Word and combo progress is the larger of the stats and the save's own records, so a record combo
// of 4 beats a stats maximum of 1. Progress isn't capped at the target: a best streak of 7 shows
// as 7 in the 3-day row too. Medals count kinds, not pieces, so 4 bronze and 1 gold make 2.
TEST(Progression, AchievementProgressComesFromTheStatsAndTheRecords) {
    struct Case {
        std::string name;
        nlohmann::json stats;           // laid over the stats record; null replaces it whole
        nlohmann::json record;          // top-level keys of the save record
        std::vector<int64_t> progress;  // in the screen's order
        std::vector<std::string> unlocked;
    };
    using nlohmann::json;
    // An empty overlay is written json::object() because {} would make a null, and null stats
    // select the broken-record branch below. Numbers such as 2.0 are read as whole ones, while a
    // text in place of a number falls back to the default.
    const std::vector<Case> cases = {
        {"a first 10-letter word unlocks both word milestones",
         {{"max_word_length", 10}},
         json::object(),
         {10, 10, 1, 1, 0, 0, 0, 0, 0},
         {"WORDSMITH", "LEXICON LEGEND"}},
        {"a record combo of 4 from an older save",
         {{"max_combo", 1}},
         {{"highest_combo", 4}},
         {0, 0, 4, 4, 0, 0, 0, 0, 0},
         {"COMBO MASTER"}},
        {"the record's longest word counts its letters, QU as two",
         json::object(),
         {{"longest_word", "QUIETLY"}},
         {7, 7, 1, 1, 0, 0, 0, 0, 0},
         {"WORDSMITH"}},
        {"bronze and gold without silver",
         {{"bronze_medals", 4}, {"gold_medals", 1}},
         json::object(),
         {0, 0, 1, 1, 0, 0, 0, 0, 2},
         {}},
        {"every medal kind",
         {{"bronze_medals", 1}, {"silver_medals", 2.0}, {"gold_medals", 3}},
         json::object(),
         {0, 0, 1, 1, 0, 0, 0, 0, 3},
         {"MEDAL CABINET"}},
        {"counters and the streak",
         {{"bombs_used", 10}, {"freeze_used", 9.0}, {"best_daily_streak", 7}},
         json::object(),
         {0, 0, 1, 1, 10, 9, 7, 7, 0},
         {"DEMOLITION", "DAILY REGULAR", "WEEKLONG"}},
        {"a broken stats record reads as the defaults",
         nullptr,
         {{"highest_combo", 5}},
         {0, 0, 5, 5, 0, 0, 0, 0, 0},
         {"COMBO MASTER", "COMBO TITAN"}},
        {"missing records read as their defaults",
         json::object(),
         {{"highest_combo", "five"}, {"longest_word", 7}},
         {0, 0, 1, 1, 0, 0, 0, 0, 0},
         {}},
    };
    for (const Case& c : cases) {
        Harness h;
        SaveManager& saves = h.gm->saves;
        if (c.stats.is_null()) {
            // An array where an object belongs stands for the broken record; the combo of 5 must
            // then come from the save's top level.
            saves.record_for_fixtures()["achievement_stats"] = json::array();
        } else {
            // Keys are set one by one so that the defaults of the rest of the stats survive.
            for (const auto& [key, value] : c.stats.items()) saves.record_for_fixtures()["achievement_stats"][key] = value;
        }
        for (const auto& [key, value] : c.record.items()) saves.record_for_fixtures()[key] = value;
        std::vector<int64_t> progress;
        std::vector<std::string> unlocked;
        for (const GameManager::Achievement& a : h.gm->achievements()) {
            progress.push_back(a.progress);
            if (a.unlocked()) unlocked.push_back(a.title);
        }
        EXPECT_EQ(progress, c.progress) << c.name;
        EXPECT_EQ(unlocked, c.unlocked) << c.name;
    }
}

// Other rewards are withheld in practice, but this milestone still bursts and pays one storm
// charge there. The arguments of start_run are daily mode, the day and practice.
TEST(Progression, FirstStepsCountInPracticeRuns) {
    Harness h;
    GameManager& gm = *h.gm;
    gm.start_run(true, 19870, true);
    h.empty_board();
    h.hold_new_tiles();
    // Read before the first word, so the check measures the gain and doesn't depend on how many
    // charges a new save holds.
    const int64_t charges = JsonValues::whole(gm.saves.record(), "storm_charges", 0);
    for (int word = 0; word < 3; ++word) {
        for (int column = 0; column < 6; ++column) h.put("E", column);
        h.make_word(h.put_word({"C", "A", "T"}, {0, 1, 2}));
    }
    EXPECT_EQ(h.view.count("achievement:FIRST STEP: WORD BUILDER"), 1);
    EXPECT_EQ(JsonValues::whole(gm.saves.record(), "storm_charges", 0), charges + 1);
}

}  // namespace
}  // namespace glimdrop
