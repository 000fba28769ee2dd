// The Daily Challenge's rules: the local day number, calendar dates, the seed and the puzzle it
// makes, medals, and a Daily Challenge without a word list.

#include "base/word_text.h"
#include "game_test_support.h"

#include "base/json_values.h"

namespace glimdrop {
namespace {

using testing::Harness;

TEST(DailyRules, DayNumberTurnsAtLocalMidnight) {
    struct Case {
        int64_t offset_minutes;
        double local_seconds_into_day;  // of day 19877 by the local calendar
        int64_t day;
    };
    const std::vector<Case> cases = {
        {0, 0.0, 19877},        {0, 86399.0, 19877},   {0, 86399.999, 19877},  {0, 86400.0, 19878},
        {120, 0.0, 19877},      {120, -1.0, 19876},    {-300, 0.0, 19877},     {-300, -0.5, 19876},
        {-300, 86399.0, 19877}, {330, 86400.0, 19878}, {-720, 43200.0, 19877},
    };
    for (const Case& c : cases) {
        Harness h;
        h.clock.offset_minutes = c.offset_minutes;
        // Local time = UTC + offset, so the UTC instant is the local one minus the offset.
        h.clock.unix_seconds =
            19877.0 * 86400.0 + c.local_seconds_into_day - static_cast<double>(c.offset_minutes) * 60.0;
        EXPECT_EQ(h.gm->today(), c.day) << c.offset_minutes << " min, " << c.local_seconds_into_day;
    }
}

TEST(DailyRules, CalendarDateOfADayNumber) {
    struct Case {
        int64_t day;
        CalendarDate date;
    };
    const std::vector<Case> cases = {
        {0, {1970, 1, 1}},      {19723, {2024, 1, 1}}, {19782, {2024, 2, 29}}, {19783, {2024, 3, 1}},
        {11016, {2000, 2, 29}}, {-1, {1969, 12, 31}},  {19877, {2024, 6, 3}},  {2932896, {9999, 12, 31}},
        {-719468, {0, 3, 1}},   {59, {1970, 3, 1}},    {365, {1971, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(date_for_day(c.day), c.date) << c.day;
}

TEST(DailyRules, MedalsByScore) {
    const std::vector<std::pair<int64_t, std::string>> table = {
        {0, "NONE"},      {599, "NONE"},    {600, "BRONZE"}, {1299, "BRONZE"},
        {1300, "SILVER"}, {2199, "SILVER"}, {2200, "GOLD"},  {99999, "GOLD"},
    };
    for (const auto& [score, medal] : table) EXPECT_EQ(medal_for_score(score), medal) << score;
}

TEST(DailyRules, SeedIsTheDayTimes7919Plus41AndNeverZero) {
    EXPECT_EQ(daily_seed(0), 41);
    EXPECT_EQ(daily_seed(19877), 19877 * 7919 + 41);
    for (int64_t day = -100000; day <= 100000; ++day) ASSERT_NE(daily_seed(day), 0) << day;
}

struct Puzzle {
    std::string featured;
    std::vector<std::string> tiles;  // column, row, letter, kind
    std::vector<std::string> queue;
    bool operator==(const Puzzle&) const = default;
};

Puzzle puzzle_of(const GameManager& gm) {
    Puzzle puzzle{gm.run().daily_featured_word(), {}, gm.run().letter_queue()};
    for (const TileRef& tile : gm.run().board().all_tiles()) {
        puzzle.tiles.push_back(std::to_string(tile->column) + "," + std::to_string(tile->row) + "," + tile->letter +
                               "," + std::to_string(static_cast<int>(tile->special_type)));
    }
    return puzzle;
}

TEST(DailyRules, SameDayGivesEveryRunTheSamePuzzle) {
    auto first = Harness::with_packaged_words();
    auto second = Harness::with_packaged_words(false);  // no screen: the same draws
    first->gm->start_run(true, 19877, false);
    // A normal run and its random source in between change nothing for the day.
    second->gm->saves.complete_tutorial();
    second->gm->start_run();
    second->run_for(3.0);
    second->gm->start_run(true, 19877, true);
    const Puzzle a = puzzle_of(*first->gm);
    const Puzzle b = puzzle_of(*second->gm);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.tiles.size(), 8u);
    EXPECT_EQ(first->gm->daily_featured_for_day(19877), word_text::upper(a.featured));
    ASSERT_GE(a.featured.size(), 6u);
    ASSERT_LE(a.featured.size(), 8u);
    // The first batch holds the featured word's letters (what the opening board left of it).
    first->gm->start_run(true, 19878, false);
    EXPECT_NE(puzzle_of(*first->gm), a);
}

TEST(DailyRules, DailyChallengeWithoutAWordListPlaysWithoutAFeaturedWord) {
    Harness h(std::vector<std::string>{});
    GameManager& gm = *h.gm;
    EXPECT_EQ(gm.daily_featured_for_day(19877), "");
    gm.start_run(true, 19877, false);
    EXPECT_TRUE(gm.run().running());
    EXPECT_EQ(gm.run().daily_featured_word(), "");
    EXPECT_EQ(gm.run().board().all_tiles().size(), 8u);
    // Its three minutes run out (or its board fills) and it is recorded like any other.
    for (int i = 0; i < 200 * 60 && gm.run().running(); ++i) h.frame();
    EXPECT_FALSE(gm.run().running());
    EXPECT_EQ(h.view.only({"daily_results"}), (std::vector<std::string>{"daily_results:NONE,0,DAILY STARTER"}));
    EXPECT_EQ(JsonValues::text(gm.saves.record()["daily_history"][0], "featured_word", "?"), "");
}

}  // namespace
}  // namespace glimdrop
