// The operations through which the rest of the game records progress in the save record.
#include <algorithm>

#include "base/word_text.h"
#include "persistence/save_manager.h"
#include "persistence/save_record_defaults.h"
#include "base/json_values.h"

namespace glimdrop {

namespace {

using nlohmann::json;

json top_ten_entry(int64_t score, const std::string& longest_word, int64_t words, int64_t duration) {
    return {{"score", score}, {"longest_word", longest_word}, {"words", words}, {"duration", duration}};
}

// Highest first by the whole number under `key`; equal values keep their order.
void sort_descending(json& list, const char* key) {
    // The sort is stable, so callers that append the new entry last place it behind older entries
    // with an equal value. An element without a readable number under `key` sorts as 0.
    std::stable_sort(list.begin(), list.end(), [key](const json& a, const json& b) {
        return JsonValues::whole(a, key, 0) > JsonValues::whole(b, key, 0);
    });
}

void cut_to(json& list, int64_t size) {
    // Drops from the tail, so the list must already be sorted: what goes is then the lowest score
    // or the oldest day.
    while (static_cast<int64_t>(list.size()) > size) {
        list.erase(list.end() - 1);
    }
}

// Charges paid for a medal. The match is exact, upper case included; any other text, such as
// "NONE", pays 0.
int64_t medal_reward(const std::string& medal) {
    if (medal == "GOLD") {
        return 3;
    }
    if (medal == "SILVER") {
        return 2;
    }
    if (medal == "BRONZE") {
        return 1;
    }
    return 0;
}

}  // namespace

// A record without the flag counts as holding a name the player chose.
bool SaveManager::is_using_generated_name() const { return JsonValues::flag(data, "player_name_auto", false); }

void SaveManager::set_player_name(const std::string& name) {
    ensure_record();
    // Trimming comes before the cut, so that spaces in front don't use up the 20 characters. A
    // name that ends up empty is stored as it is, and the next load_data() puts a generated one in
    // its place.
    data["player_name"] = JsonValues::first_chars(JsonValues::trimmed(name), MAX_NAME_CHARS);
    data["player_name_auto"] = false;
    write_record();
}

// Folds one finished game into the bests, the totals and the top ten, all in memory, and writes
// once at the end, so the file never holds half a game.
void SaveManager::record_game(int64_t score, const std::string& longest_word, int64_t word_score, int64_t best_combo,
                              int64_t words, int64_t duration_seconds) {
    ensure_record();
    const std::string word = word_text::upper(longest_word);
    data["high_score"] = std::max(whole("high_score"), score);

    // Bare numbers are scores from the older form of the list; anything else that is not an
    // entry cannot be shown and is dropped.
    json top_ten = json::array();
    // A reference into `data`: the new list is built beside it and replaces it only after the loop
    // has finished reading. A missing or non-list value simply gives an empty top ten.
    const json& stored = data["recent_scores"];
    if (stored.is_array()) {
        for (const auto& element : stored) {
            if (element.is_object()) {
                top_ten.push_back(element);
            } else if (element.is_number()) {
                top_ten.push_back(top_ten_entry(JsonValues::whole(element, 0), "", 0, 0));
            }
        }
    }
    // Appended last, so on a tie the earlier game stays ahead. With ten entries stored and the
    // lowest at 500, a new 500 sorts eleventh and is cut again.
    top_ten.push_back(top_ten_entry(score, word, words, duration_seconds));
    sort_descending(top_ten, "score");
    cut_to(top_ten, TOP_TEN_SIZE);
    data["recent_scores"] = std::move(top_ten);

    data["highest_word_score"] = std::max(whole("highest_word_score"), word_score);
    // Only a strictly longer word replaces the stored one, so the first of several equally long
    // words is kept. Length counts characters, not bytes.
    if (word_text::character_count(word) > word_text::character_count(JsonValues::text(data, "longest_word", ""))) {
        data["longest_word"] = word;
    }
    data["highest_combo"] = std::max(whole("highest_combo"), best_combo);
    data["total_games"] = JsonValues::sum(whole("total_games"), 1);
    data["total_words"] = JsonValues::sum(whole("total_words"), words);
    data["total_play_seconds"] = JsonValues::sum(whole("total_play_seconds"), duration_seconds);

    // Paid with the first recorded game. The flag and the charge go out in the same write, so a
    // reload can't see one without the other.
    if (!JsonValues::flag(data, "starter_charge_granted", false)) {
        add_charges(1);
        data["starter_charge_granted"] = true;
    }
    // Passes false because the write just below covers the achievement changes too.
    record_achievement_progress(word_text::character_count(word), best_combo, false);
    write_record();
}

void SaveManager::save_settings(bool music_enabled, bool sound_enabled, bool vibration_enabled) {
    ensure_record();
    data["music_enabled"] = music_enabled;
    data["sound_enabled"] = sound_enabled;
    data["vibration_enabled"] = vibration_enabled;
    write_record();
}

// With 100 as the last counted day, 99 and 100 are closed and 101 is open.
bool SaveManager::can_play_daily(int64_t day) const { return day > whole("daily_last_day"); }

// Changes only memory; the caller must write. Entries are not merged by day, so a daily and its
// practice runs each take one of the HISTORY_SIZE places, and the oldest days fall off first.
void SaveManager::add_history_entry(json entry) {
    // Only entries can be shown or sorted; anything else in the list is dropped.
    json history = json::array();
    const json& stored = data["daily_history"];
    if (stored.is_array()) {
        for (const auto& element : stored) {
            if (element.is_object()) {
                history.push_back(element);
            }
        }
    }
    history.push_back(std::move(entry));
    sort_descending(history, "day");
    cut_to(history, HISTORY_SIZE);
    data["daily_history"] = std::move(history);
}

int64_t SaveManager::record_daily(int64_t day, int64_t score, const std::string& medal,
                                  const std::string& featured_word, bool featured_found) {
    ensure_record();
    const int64_t previous = whole("daily_last_day");
    if (day <= previous) {
        // Counted already, or earlier than a counted day: counting it would pay it twice.
        return 0;
    }
    // Only the day right after the last counted one continues the streak. With 100 counted last
    // and a streak of 4, day 101 makes it 5, while day 103 starts again at 1.
    const int64_t streak = previous == JsonValues::sum(day, -1) ? JsonValues::sum(whole("daily_streak"), 1) : 1;
    data["daily_streak"] = streak;
    data["daily_last_day"] = day;
    data["daily_best_score"] = std::max(whole("daily_best_score"), score);
    add_history_entry({{"day", day},
                       {"score", score},
                       {"medal", medal},
                       {"featured_word", word_text::upper(featured_word)},
                       {"featured_found", featured_found}});

    json& stats = nested_record("achievement_stats", SaveRecordDefaults::achievement_stats());
    stats["best_daily_streak"] = std::max(JsonValues::whole(stats, "best_daily_streak", 0), streak);
    // Null for a medal that has no counter, which leaves the counts alone.
    const char* counter = medal == "GOLD"     ? "gold_medals"
                          : medal == "SILVER" ? "silver_medals"
                          : medal == "BRONZE" ? "bronze_medals"
                                              : nullptr;
    if (counter) {
        stats[counter] = JsonValues::sum(JsonValues::whole(stats, counter, 0), 1);
    }

    const int64_t reward = medal_reward(medal);
    add_charges(reward);
    write_record();
    return reward;
}

// Adds to the history only: the last counted day, the streak, the best score and the charges stay
// as they are, so practice neither opens nor closes a day.
void SaveManager::record_daily_practice(int64_t day, int64_t score, const std::string& featured_word,
                                        bool featured_found) {
    ensure_record();
    add_history_entry({{"day", day},
                       {"score", score},
                       {"medal", "PRACTICE"},
                       {"featured_word", word_text::upper(featured_word)},
                       {"featured_found", featured_found},
                       {"practice", true}});
    write_record();
}

const json& SaveManager::first_steps() { return nested_record("first_steps", SaveRecordDefaults::first_steps()); }

std::string SaveManager::record_first_step(const std::string& event) {
    json& steps = nested_record("first_steps", SaveRecordDefaults::first_steps());
    std::string completed;
    if (event == "word") {
        // The count stops at 3 and `words_rewarded` makes the payment happen once: the third word
        // takes 2 to 3 and pays, a fourth stays at 3 and finds the flag set.
        const int64_t count = std::min<int64_t>(3, JsonValues::sum(JsonValues::whole(steps, "valid_words", 0), 1));
        steps["valid_words"] = count;
        if (count >= 3 && !JsonValues::flag(steps, "words_rewarded", false)) {
            steps["words_rewarded"] = true;
            completed = "WORD BUILDER";
        }
    } else if (event == "power" || event == "score" || event == "daily") {
        // The caller decides when the event has happened; no score is checked here. Each key pays
        // only the first time it turns true.
        const char* key = event == "power" ? "power_used" : event == "score" ? "score_500" : "daily_done";
        if (!JsonValues::flag(steps, key, false)) {
            steps[key] = true;
            completed = event == "power" ? "POWER PLAYER" : event == "score" ? "500 CLUB" : "DAILY STARTER";
        }
    }
    if (!completed.empty()) {
        add_charges(1);
    }
    write_record();
    return completed;
}

const json& SaveManager::weekly_progress(int64_t week_key, const std::string& goal_id, int64_t target, int64_t amount) {
    ensure_record();
    json& weekly = data["weekly"];
    // A different week or goal starts a fresh entry at progress 0; an unreadable one is replaced
    // the same way.
    if (!weekly.is_object() || JsonValues::whole(weekly, "week", -1) != week_key ||
        JsonValues::text(weekly, "goal", "") != goal_id) {
        weekly = {{"week", week_key}, {"goal", goal_id}, {"progress", 0}, {"target", target}, {"complete", false}};
    }
    bool just_completed = false;
    if (!JsonValues::flag(weekly, "complete", false)) {
        // Progress is capped at the target: 15 of 20 plus 8 gives 20 and completes the goal. Once
        // complete, further amounts are ignored.
        const int64_t progress = std::min(target, JsonValues::sum(JsonValues::whole(weekly, "progress", 0), amount));
        weekly["progress"] = progress;
        if (progress >= target) {
            weekly["complete"] = true;
            just_completed = true;
            // `weekly` stays valid even if this adds a key, because the library's default object
            // is a std::map, whose insertions don't move other elements.
            data["aurora_theme_unlocked"] = true;
        }
    }
    // Set afresh on each call, so it is true only in the result of the call that reached the
    // target.
    weekly["just_completed"] = just_completed;
    write_record();
    return weekly;
}

bool SaveManager::spend_storm_charges(int64_t amount) {
    ensure_record();
    // A negative spend would be a gift; only the Board Flush spends, and it spends one.
    if (amount < 0 || whole("storm_charges") < amount) {
        return false;
    }
    // The check above keeps the balance from going below zero. An amount of 0 passes it, writes
    // and returns true.
    data["storm_charges"] = whole("storm_charges") - amount;
    write_record();
    return true;
}

void SaveManager::complete_tutorial() {
    ensure_record();
    data["tutorial_complete"] = true;
    write_record();
}

const json& SaveManager::achievement_stats() {
    return nested_record("achievement_stats", SaveRecordDefaults::achievement_stats());
}

// With `write_now` false the new maxima stay in memory until the caller writes the record, as
// record_game() does.
void SaveManager::record_achievement_progress(int64_t word_length, int64_t combo, bool write_now) {
    json& stats = nested_record("achievement_stats", SaveRecordDefaults::achievement_stats());
    stats["max_word_length"] = std::max(JsonValues::whole(stats, "max_word_length", 0), word_length);
    stats["max_combo"] = std::max(JsonValues::whole(stats, "max_combo", 1), combo);
    if (write_now) {
        write_record();
    }
}

void SaveManager::record_powerups(int64_t bombs, int64_t freezes) {
    // Nothing was used, so the file is not rewritten.
    if (bombs <= 0 && freezes <= 0) {
        return;
    }
    json& stats = nested_record("achievement_stats", SaveRecordDefaults::achievement_stats());
    // Counters only grow: a negative count alongside a positive one adds nothing.
    stats["bombs_used"] = JsonValues::sum(JsonValues::whole(stats, "bombs_used", 0), std::max<int64_t>(0, bombs));
    stats["freeze_used"] = JsonValues::sum(JsonValues::whole(stats, "freeze_used", 0), std::max<int64_t>(0, freezes));
    write_record();
}

}  // namespace glimdrop
