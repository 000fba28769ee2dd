/*
 * Answers from the arguments and fixed tables alone, with no state between calls; the goal ids
 * that weekly_goal_for_day hands out must stay the strings that weekly_amount compares.
 */
#include "run/run_rules.h"

#include <algorithm>

#include "run/power_tile_table.h"

namespace glimdrop {

CalendarDate date_for_day(int64_t day) {
    // The proleptic Gregorian date of a count of days since 1970-01-01, by whole eras of
    // 400 years (146097 days), with March as the first month of the computing year.
    const int64_t shifted = day + 719468;
    // Division truncates toward zero, so a negative count is lowered first: shifted -1 gives era
    // -1 and day_of_era 146096.
    const int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const int64_t day_of_era = shifted - era * 146097;
    // Leap days are taken out before dividing by 365; day 0 has day_of_era 135080, hence
    // year_of_era 369 and day_of_year 306.
    const int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const int64_t month_index = (5 * day_of_year + 2) / 153;  // 0 is March
    CalendarDate date;
    date.day = day_of_year - (153 * month_index + 2) / 5 + 1;
    date.month = month_index < 10 ? month_index + 3 : month_index - 9;
    // January and February end the computing year, so they count toward the next one: day 0 gives
    // 369 + 1600 + 1 = 1970.
    date.year = year_of_era + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

int64_t daily_seed(int64_t day) { return day * 7919 + 41; }

std::string medal_for_score(int64_t final_score) {
    if (final_score >= 2200) return "GOLD";
    if (final_score >= 1300) return "SILVER";
    if (final_score >= 600) return "BRONZE";
    return "NONE";
}

WeeklyGoal weekly_goal_for_day(int64_t day) {
    const int64_t week = day / 7;
    // A negative week leaves a negative remainder; adding 3 turns week -1 into 2.
    switch (((week % 3) + 3) % 3) {
        case 0:
            return WeeklyGoal{week, "long_words", 12};
        case 1:
            return WeeklyGoal{week, "column_clears", 8};
        default:
            return WeeklyGoal{week, "power_words", 10};
    }
}

int64_t weekly_amount(const std::string& goal_id, int64_t word_length, bool column_clear, bool any_power) {
    if (goal_id == "long_words") return word_length >= 6 ? 1 : 0;
    if (goal_id == "column_clears") return column_clear ? 1 : 0;
    if (goal_id == "power_words") return any_power ? 1 : 0;
    return 0;
}

std::string power_unlock_name(int64_t level) {
    for (const PowerTile& power : POWER_TILES) {
        if (power.unlock_level == level && !power.name.empty()) return std::string(power.name);
    }
    return "";
}

// Level 14 gives 0.85; from level 15 the floor holds.
double spawn_interval(int64_t level) { return std::max(0.8, 2.8 - static_cast<double>(level - 1) * 0.15); }

}  // namespace glimdrop
