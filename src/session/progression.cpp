// Progress that outlives a run: the achievements and their progress, and the run's badges.
// What a word moves of them while it is played is in save_run_progress.cpp.
// First steps are recorded by the word's resolution (run/run_words.cpp) and by the end of a
// counted Daily Challenge (game_manager.cpp).

#include <algorithm>
#include <array>
#include <utility>

#include "base/word_text.h"
#include "session/achievement_table.h"
#include "session/game_manager.h"
#include "session/achievement_measures.h"
#include "run/run_rules.h"
#include "base/json_values.h"

namespace glimdrop {


std::vector<std::string> GameManager::_run_badges() const {
    // A word badge, then a combo badge: the highest milestone that this run reached of each.
    std::vector<std::string> badges;
    const std::array<std::pair<AchievementMeasure, int64_t>, 2> reached = {
        {{AchievementMeasure::LONGEST_WORD, word_text::character_count(run_.longest_word())},
         {AchievementMeasure::COMBO, run_.best_combo()}}};
    for (const auto& [measure, value] : reached) {
        if (const AchievementKind* kind = highest_reached(measure, value))
            badges.push_back(std::string(kind->icon) + " " + kind->title);
    }
    return badges;
}

std::vector<GameManager::Achievement> GameManager::achievements() {
    const AchievementMeasures measures = AchievementMeasures::read(saves);
    std::vector<Achievement> list;
    for (const AchievementKind& kind : ACHIEVEMENTS)
        list.push_back({kind.icon, kind.title, kind.detail, measures[kind.measure], kind.target});
    return list;
}

std::string GameManager::run_achievements_text() const {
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
