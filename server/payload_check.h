#pragma once

#include <cstdint>
#include <string>

#include "network/leaderboard_messages.h"

namespace glimdrop {

// Bounds on what a finished run can hold, from the game's rules:
// - every word waits 0.45 s for its resolution, with the board standing still, so a run of d whole
//   seconds (truncated) holds one word plus fewer than (d + 1) / 0.45 more;
// - the Daily Challenge's clock runs 180 s, so a daily run holds at most 401 words, although its
//   duration (which counts the tutorial and pauses) may be longer;
// - a word scores at most about 212,000 points: 23 tiles (the longest word in the list) of value
//   10, times 3 for the combo and 3 for a sparkle, with every clear bonus and the featured bonus;
//   so a run scores at most 250,000 points a word;
// - a run lasts at most a week: scores are posted when the run ends, within a day of its board.
struct RunBounds {
    static constexpr int64_t MAX_DURATION = 7 * 24 * 3600;
    static constexpr int64_t MAX_DAILY_WORDS = 401;
    static constexpr int64_t MAX_POINTS_PER_WORD = 250000;
};

// Whether a request body is one JSON object of well-formed UTF-8, nested at most a few levels,
// before the protocol's readers look at its members. False with a sentence in `error`.
bool check_json_object(const std::string& body, std::string& error);

// The whole-number members of a score payload against the bounds above. `daily` for the daily
// board. False with a sentence in `error`.
bool check_run_bounds(const ScorePayload& payload, bool daily, std::string& error);

}  // namespace glimdrop
