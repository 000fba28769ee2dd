// Progress that outlives a run: achievement unlocks, the achievements and their progress, the
// weekly goal and the run's badges.
// First steps are recorded by the word's resolution (word_submission.cpp) and by the end of a
// counted Daily Challenge (game_manager.cpp).

#include <algorithm>

#include "game/game_manager.h"
#include "persistence/save_values.h"

namespace glimdrop {

std::optional<GameManager::Unlock> GameManager::_record_achievement_progress(int64_t word_length, int64_t word_combo,
                                                                             int64_t bombs, int64_t freezes) {
    int64_t before_word = 0;
    int64_t before_combo = 1;
    int64_t before_bombs = 0;
    int64_t before_freezes = 0;
    {
        const nlohmann::json& stats = saves.achievement_stats();
        before_word = std::max(SaveValues::whole(stats, "max_word_length", 0),
                               DictionaryService::character_count(SaveValues::text(saves.data, "longest_word", "")));
        before_combo =
            std::max(SaveValues::whole(stats, "max_combo", 1), SaveValues::whole(saves.data, "highest_combo", 1));
        before_bombs = SaveValues::whole(stats, "bombs_used", 0);
        before_freezes = SaveValues::whole(stats, "freeze_used", 0);
    }

    saves.record_achievement_progress(word_length, word_combo);
    saves.record_powerups(bombs, freezes);

    const nlohmann::json& stats = saves.achievement_stats();
    const int64_t after_word = SaveValues::whole(stats, "max_word_length", 0);
    const int64_t after_combo = SaveValues::whole(stats, "max_combo", 1);
    const int64_t after_bombs = SaveValues::whole(stats, "bombs_used", 0);
    const int64_t after_freezes = SaveValues::whole(stats, "freeze_used", 0);

    // At most one unlock a word: the first threshold crossed, in this order.
    if (before_word < 10 && after_word >= 10) return Unlock{"LEXICON LEGEND", "👑"};
    if (before_word < 7 && after_word >= 7) return Unlock{"WORDSMITH", "📖"};
    if (before_combo < 5 && after_combo >= 5) return Unlock{"COMBO TITAN", "⚡"};
    if (before_combo < 3 && after_combo >= 3) return Unlock{"COMBO MASTER", "🔥"};
    if (before_bombs < 10 && after_bombs >= 10) return Unlock{"DEMOLITION", "💣"};
    if (before_freezes < 10 && after_freezes >= 10) return Unlock{"ICE BREAKER", "❄"};
    return std::nullopt;
}

GameManager::WeeklyGoal GameManager::_weekly_goal_for_day(int64_t day) {
    const int64_t week = day / 7;
    switch (((week % 3) + 3) % 3) {
        case 0:
            return WeeklyGoal{week, "long_words", 12};
        case 1:
            return WeeklyGoal{week, "column_clears", 8};
        default:
            return WeeklyGoal{week, "power_words", 10};
    }
}

GameManager::WeeklyGoal GameManager::_weekly_goal() const {
    // The goal of the device's date at the moment of the word.
    return _weekly_goal_for_day(_today_number());
}

int64_t GameManager::_weekly_amount(const std::string& goal_id, int64_t word_length, bool column_clear,
                                    bool any_power) {
    if (goal_id == "long_words") return word_length >= 6 ? 1 : 0;
    if (goal_id == "column_clears") return column_clear ? 1 : 0;
    if (goal_id == "power_words") return any_power ? 1 : 0;
    return 0;
}

std::vector<std::string> GameManager::_run_badges() const {
    std::vector<std::string> badges;
    const int64_t length = DictionaryService::character_count(longest_word);
    if (length >= 10) {
        badges.emplace_back("👑 LEXICON LEGEND");
    } else if (length >= 7) {
        badges.emplace_back("📖 WORDSMITH");
    }
    if (best_combo >= 5) {
        badges.emplace_back("🌩 COMBO TITAN");
    } else if (best_combo >= 3) {
        badges.emplace_back("⚡ COMBO MASTER");
    }
    return badges;
}

std::vector<GameManager::Achievement> GameManager::_achievements() {
    const nlohmann::json& stats = saves.achievement_stats();
    const int64_t longest =
        std::max(SaveValues::whole(stats, "max_word_length", 0),
                 DictionaryService::character_count(SaveValues::text(saves.data, "longest_word", "")));
    // The combo count, not its multiplier.
    const int64_t combo =
        std::max(SaveValues::whole(stats, "max_combo", 1), SaveValues::whole(saves.data, "highest_combo", 1));
    const int64_t bombs = SaveValues::whole(stats, "bombs_used", 0);
    const int64_t freezes = SaveValues::whole(stats, "freeze_used", 0);
    const int64_t streak = SaveValues::whole(stats, "best_daily_streak", 0);
    int64_t medal_kinds = 0;
    for (const char* medals : {"bronze_medals", "silver_medals", "gold_medals"}) {
        if (SaveValues::whole(stats, medals, 0) > 0) ++medal_kinds;
    }
    // The screen's icons for the two combo milestones differ from their unlock bursts'.
    return {
        {"📖", "WORDSMITH", "Make a 7-letter word", longest, 7},
        {"👑", "LEXICON LEGEND", "Make a 10-letter word", longest, 10},
        {"⚡", "COMBO MASTER", "Reach a ×3 combo", combo, 3},
        {"🌩", "COMBO TITAN", "Reach a ×5 combo", combo, 5},
        {"💣", "DEMOLITION", "Use 10 bomb tiles", bombs, 10},
        {"❄", "ICE BREAKER", "Use 10 freeze tiles", freezes, 10},
        {"🔥", "DAILY REGULAR", "Build a 3-day Daily streak", streak, 3},
        {"🌞", "WEEKLONG", "Build a 7-day Daily streak", streak, 7},
        {"🏆", "MEDAL CABINET", "Earn Bronze, Silver and Gold medals", medal_kinds, 3},
    };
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
