#pragma once

#include <array>
#include <cstdint>

namespace glimdrop {

// What an achievement counts.
enum class AchievementMeasure {
    LONGEST_WORD,  // letters of the longest word ever made
    COMBO,         // the highest combo ever reached (the count, not its multiplier)
    BOMBS,         // bomb tiles used
    FREEZES,       // freeze tiles used
    DAILY_STREAK,  // the best streak of Daily Challenges
    MEDAL_KINDS,   // kinds of medal earned (bronze, silver, gold)
};

// One achievement: its screen's icon, its title and detail, what it counts and how far, and the
// icon of the burst when a word unlocks it (null: no word unlocks it, so it has no burst).
struct AchievementKind {
    const char* icon;
    const char* title;
    const char* detail;
    AchievementMeasure measure;
    int64_t target;
    const char* burst_icon;
};

// The nine achievements, in the achievements screen's order: the one table of their titles,
// icons and thresholds. The combo milestones' bursts carry other icons than their cards.
inline constexpr std::array<AchievementKind, 9> ACHIEVEMENTS = {{
    {"📖", "WORDSMITH", "Make a 7-letter word", AchievementMeasure::LONGEST_WORD, 7, "📖"},
    {"👑", "LEXICON LEGEND", "Make a 10-letter word", AchievementMeasure::LONGEST_WORD, 10, "👑"},
    {"⚡", "COMBO MASTER", "Reach a ×3 combo", AchievementMeasure::COMBO, 3, "🔥"},
    {"🌩", "COMBO TITAN", "Reach a ×5 combo", AchievementMeasure::COMBO, 5, "⚡"},
    {"💣", "DEMOLITION", "Use 10 bomb tiles", AchievementMeasure::BOMBS, 10, "💣"},
    {"❄", "ICE BREAKER", "Use 10 freeze tiles", AchievementMeasure::FREEZES, 10, "❄"},
    {"🔥", "DAILY REGULAR", "Build a 3-day Daily streak", AchievementMeasure::DAILY_STREAK, 3, nullptr},
    {"🌞", "WEEKLONG", "Build a 7-day Daily streak", AchievementMeasure::DAILY_STREAK, 7, nullptr},
    {"🏆", "MEDAL CABINET", "Earn Bronze, Silver and Gold medals", AchievementMeasure::MEDAL_KINDS, 3, nullptr},
}};

}  // namespace glimdrop
