#pragma once

#include <cstdint>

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
// The server refuses a score past them; the game leaves such an entry of a board out.
struct RunBounds {
    static constexpr int64_t MAX_DURATION = 7 * 24 * 3600;
    static constexpr int64_t MAX_DAILY_WORDS = 401;
    static constexpr int64_t MAX_POINTS_PER_WORD = 250000;
    // The most words any run holds, the longest: 9 * (words - 1) < 20 * (duration + 1).
    static constexpr int64_t MAX_WORDS = 1 + (20 * (MAX_DURATION + 1) - 1) / 9;
    // The most any run can score.
    static constexpr int64_t MAX_SCORE = MAX_WORDS * MAX_POINTS_PER_WORD;
};

}  // namespace glimdrop
