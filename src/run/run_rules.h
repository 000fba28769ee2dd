#pragma once

#include <cstdint>
#include <string>

namespace glimdrop {

// The rules of the game that need no run: the calendar of day numbers, the Daily Challenge's
// seed and medals, the weekly goals, and the power tile that each level brings.

struct CalendarDate {
    int64_t year = 1970;
    int64_t month = 1;  // 1 to 12
    int64_t day = 1;    // 1 to 31
    bool operator==(const CalendarDate&) const = default;
};

// The proleptic Gregorian date of a day number (whole days since 1970-01-01).
CalendarDate date_for_day(int64_t day);
// The seed of a day's Daily Challenge.
int64_t daily_seed(int64_t day);
// "GOLD" from 2200 points, "SILVER" from 1300, "BRONZE" from 600, else "NONE".
std::string medal_for_score(int64_t final_score);

struct WeeklyGoal {
    int64_t week = 0;
    std::string id;
    int64_t target = 0;
};

// The goal of the week of `day` (the day number divided by 7): three goals in turn.
WeeklyGoal weekly_goal_for_day(int64_t day);
// 1 when an accepted word of `word_length` letters, holding these powers, counts toward the
// goal, else 0.
int64_t weekly_amount(const std::string& goal_id, int64_t word_length, bool column_clear, bool any_power);

// Seconds between two new tiles at `level`: 2.8 at level 1, 0.15 less each level, never under 0.8.
double spawn_interval(int64_t level);

// The power tile that reaching `level` brings, for the level burst ("" for none).
std::string power_unlock_name(int64_t level);

}  // namespace glimdrop
