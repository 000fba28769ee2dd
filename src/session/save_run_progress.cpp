#include "session/save_run_progress.h"

#include <array>

#include "session/achievement_measures.h"

namespace glimdrop {

namespace {

// The measures an accepted word moves, in the order in which their unlocks are looked for.
constexpr std::array<AchievementMeasure, 4> WORD_MEASURES = {AchievementMeasure::LONGEST_WORD,
                                                             AchievementMeasure::COMBO, AchievementMeasure::BOMBS,
                                                             AchievementMeasure::FREEZES};

}  // namespace

std::optional<RunProgress::Unlock> SaveRunProgress::word_accepted(int64_t word_length, int64_t combo, int64_t bombs,
                                                                   int64_t freezes) {
    const AchievementMeasures before = AchievementMeasures::read(saves_);
    saves_.record_achievement_progress(word_length, combo);
    saves_.record_powerups(bombs, freezes);
    const AchievementMeasures after = AchievementMeasures::read(saves_);

    // At most one unlock a word: the first milestone crossed, by measure in this order and the
    // highest first within a measure.
    for (const AchievementMeasure measure : WORD_MEASURES) {
        const AchievementKind* crossed = highest_reached(measure, after[measure]);
        if (crossed != nullptr && before[measure] < crossed->target) return Unlock{crossed->title, crossed->burst_icon};
    }
    return std::nullopt;
}

bool SaveRunProgress::weekly_word(int64_t word_length, bool column_clear, bool any_power) {
    const WeeklyGoal goal = weekly_goal();
    const int64_t amount = weekly_amount(goal.id, word_length, column_clear, any_power);
    return JsonValues::flag(saves_.weekly_progress(goal.week, goal.id, goal.target, amount), "just_completed", false);
}

void SaveRunProgress::replay_from(const Start& start) {
    saves_.set_replay_start(start.storm_charges, start.tutorial_complete,
                            {{"valid_words", start.first_step_words},
                             {"words_rewarded", start.first_step_words_rewarded},
                             {"power_used", start.first_step_power},
                             {"score_500", start.first_step_score},
                             {"daily_done", false}});
}

}  // namespace glimdrop
