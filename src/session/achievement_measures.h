/*
 * Turns the save record into one number for each achievement measure and finds the milestone such
 * a number has earned. The numbers are a snapshot: later changes to the save show only after
 * another read.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/json_values.h"
#include "base/word_text.h"
#include "session/achievement_table.h"
#include "persistence/save_manager.h"

namespace glimdrop {

// Every achievement's measure, read afresh from the save record.
struct AchievementMeasures {
    // Indexed by the enum's numeric value, so a new measure needs the array to grow with it.
    std::array<int64_t, 6> values{};
    int64_t operator[](AchievementMeasure m) const { return values[static_cast<size_t>(m)]; }

    // Word length and combo each take the larger of two saved figures: a max_word_length of 5
    // beside a seven-character longest_word gives 7.
    static AchievementMeasures read(SaveManager& saves) {
        const nlohmann::json& stats = saves.achievement_stats();
        AchievementMeasures m;
        auto set = [&m](AchievementMeasure which, int64_t value) { m.values[static_cast<size_t>(which)] = value; };
        set(AchievementMeasure::LONGEST_WORD,
            std::max(JsonValues::whole(stats, "max_word_length", 0),
                     word_text::character_count(JsonValues::text(saves.record(), "longest_word", ""))));
        set(AchievementMeasure::COMBO,
            std::max(JsonValues::whole(stats, "max_combo", 1), JsonValues::whole(saves.record(), "highest_combo", 1)));
        set(AchievementMeasure::BOMBS, JsonValues::whole(stats, "bombs_used", 0));
        set(AchievementMeasure::FREEZES, JsonValues::whole(stats, "freeze_used", 0));
        set(AchievementMeasure::DAILY_STREAK, JsonValues::whole(stats, "best_daily_streak", 0));
        // Counts kinds, not medals: four bronze, no silver and one gold make 2.
        int64_t medal_kinds = 0;
        for (const char* medals : {"bronze_medals", "silver_medals", "gold_medals"}) {
            if (JsonValues::whole(stats, medals, 0) > 0) ++medal_kinds;
        }
        set(AchievementMeasure::MEDAL_KINDS, medal_kinds);
        return m;
    }
};

// The highest milestone of `measure` that `value` reaches, or null.
inline const AchievementKind* highest_reached(AchievementMeasure measure, int64_t value) {
    const AchievementKind* best = nullptr;
    for (const AchievementKind& kind : ACHIEVEMENTS) {
        // The table needs no order: with targets 3, 5 and 10, a value of 7 yields the 5. Of equal
        // targets, the first listed stays.
        if (kind.measure == measure && value >= kind.target && (best == nullptr || kind.target > best->target))
            best = &kind;
    }
    return best;
}

}  // namespace glimdrop
