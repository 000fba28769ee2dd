// Progress that outlives a run: achievement unlocks, the achievements and their progress, the
// weekly goal and the run's badges.
// First steps are recorded by the word's resolution (word_submission.cpp) and by the end of a
// counted Daily Challenge (game_manager.cpp).

#include <algorithm>
#include <array>
#include <utility>

#include "base/word_text.h"
#include "game/achievement_table.h"
#include "game/game_manager.h"
#include "run/run_rules.h"
#include "base/json_values.h"

namespace glimdrop {

namespace {

// The measures an accepted word moves, in the order in which their unlocks are looked for.
constexpr std::array<AchievementMeasure, 4> WORD_MEASURES = {AchievementMeasure::LONGEST_WORD,
                                                             AchievementMeasure::COMBO, AchievementMeasure::BOMBS,
                                                             AchievementMeasure::FREEZES};

// Every achievement's measure, read afresh from the save record.
struct Measures {
    std::array<int64_t, 6> values{};
    int64_t operator[](AchievementMeasure m) const { return values[static_cast<size_t>(m)]; }

    static Measures read(SaveManager& saves) {
        const nlohmann::json& stats = saves.achievement_stats();
        Measures m;
        auto set = [&m](AchievementMeasure which, int64_t value) { m.values[static_cast<size_t>(which)] = value; };
        set(AchievementMeasure::LONGEST_WORD,
            std::max(JsonValues::whole(stats, "max_word_length", 0),
                     word_text::character_count(JsonValues::text(saves.record(), "longest_word", ""))));
        set(AchievementMeasure::COMBO,
            std::max(JsonValues::whole(stats, "max_combo", 1), JsonValues::whole(saves.record(), "highest_combo", 1)));
        set(AchievementMeasure::BOMBS, JsonValues::whole(stats, "bombs_used", 0));
        set(AchievementMeasure::FREEZES, JsonValues::whole(stats, "freeze_used", 0));
        set(AchievementMeasure::DAILY_STREAK, JsonValues::whole(stats, "best_daily_streak", 0));
        int64_t medal_kinds = 0;
        for (const char* medals : {"bronze_medals", "silver_medals", "gold_medals"}) {
            if (JsonValues::whole(stats, medals, 0) > 0) ++medal_kinds;
        }
        set(AchievementMeasure::MEDAL_KINDS, medal_kinds);
        return m;
    }
};

// The highest milestone of `measure` that `value` reaches, or null.
const AchievementKind* highest_reached(AchievementMeasure measure, int64_t value) {
    const AchievementKind* best = nullptr;
    for (const AchievementKind& kind : ACHIEVEMENTS) {
        if (kind.measure == measure && value >= kind.target && (best == nullptr || kind.target > best->target))
            best = &kind;
    }
    return best;
}

}  // namespace

std::optional<GameManager::Unlock> GameManager::_record_achievement_progress(int64_t word_length, int64_t word_combo,
                                                                             int64_t bombs, int64_t freezes) {
    const Measures before = Measures::read(saves);
    saves.record_achievement_progress(word_length, word_combo);
    saves.record_powerups(bombs, freezes);
    const Measures after = Measures::read(saves);

    // At most one unlock a word: the first milestone crossed, by measure in this order and the
    // highest first within a measure.
    for (const AchievementMeasure measure : WORD_MEASURES) {
        const AchievementKind* crossed = highest_reached(measure, after[measure]);
        if (crossed != nullptr && before[measure] < crossed->target) return Unlock{crossed->title, crossed->burst_icon};
    }
    return std::nullopt;
}

WeeklyGoal GameManager::_weekly_goal() const {
    // The goal of the device's date at the moment of the word.
    return weekly_goal_for_day(_today_number());
}

std::vector<std::string> GameManager::_run_badges() const {
    // A word badge, then a combo badge: the highest milestone that this run reached of each.
    std::vector<std::string> badges;
    const std::array<std::pair<AchievementMeasure, int64_t>, 2> reached = {
        {{AchievementMeasure::LONGEST_WORD, word_text::character_count(longest_word)},
         {AchievementMeasure::COMBO, best_combo}}};
    for (const auto& [measure, value] : reached) {
        if (const AchievementKind* kind = highest_reached(measure, value))
            badges.push_back(std::string(kind->icon) + " " + kind->title);
    }
    return badges;
}

std::vector<GameManager::Achievement> GameManager::_achievements() {
    const Measures measures = Measures::read(saves);
    std::vector<Achievement> list;
    for (const AchievementKind& kind : ACHIEVEMENTS)
        list.push_back({kind.icon, kind.title, kind.detail, measures[kind.measure], kind.target});
    return list;
}

std::string GameManager::_run_achievements_text() const {
    std::string joined;
    for (const std::string& badge : _run_badges()) {
        if (!joined.empty()) joined += "  •  ";
        joined += badge;
    }
    if (joined.empty()) joined = "Keep playing to unlock your first badge";
    std::string text = "🏅  RUN ACHIEVEMENTS\n" + joined;
    if (run_new_best_combo) text += "\n⚡ NEW BEST COMBO!";
    return text;
}

}  // namespace glimdrop
