// Typed reading of the save record, for the screens and the controller: every default comes
// from the one table of the save format (SaveRecordDefaults).

#include "persistence/save_manager.h"
#include "persistence/save_record_defaults.h"
#include "base/json_values.h"

namespace glimdrop {

// The table holds JSON, so its default is itself read as a bool before it can back up the record's
// value. The inner false is passed for a key the table does not list, where fallback() gives null.
bool SaveManager::flag(const char* key) const {
    return JsonValues::flag(data, key, JsonValues::flag(SaveRecordDefaults::fallback(key), false));
}

int64_t SaveManager::whole(const char* key) const {
    return JsonValues::whole(data, key, JsonValues::whole(SaveRecordDefaults::fallback(key), 0));
}

std::string SaveManager::text(const char* key) const {
    return JsonValues::text(data, key, JsonValues::text(SaveRecordDefaults::fallback(key), ""));
}

// The values are matched by position, so their order here must follow the order in which Settings
// takes them.
SaveManager::Settings SaveManager::settings() const {
    return {flag("music_enabled"), flag("sound_enabled"), flag("vibration_enabled")};
}

// The table sets the starting value field by field: highest_combo is 1 there, and the 0 inside
// whole() is only a second fallback behind it.
SaveManager::Records SaveManager::records() const {
    Records r;
    r.high_score = whole("high_score");
    r.highest_word_score = whole("highest_word_score");
    r.longest_word = text("longest_word");
    r.highest_combo = whole("highest_combo");
    r.total_games = whole("total_games");
    r.total_words = whole("total_words");
    r.total_play_seconds = whole("total_play_seconds");
    r.daily_streak = whole("daily_streak");
    r.daily_best_score = whole("daily_best_score");
    return r;
}

int64_t SaveManager::storm_charges() const { return whole("storm_charges"); }

bool SaveManager::tutorial_complete() const { return flag("tutorial_complete"); }

bool SaveManager::aurora_theme_unlocked() const { return flag("aurora_theme_unlocked"); }

std::string SaveManager::player_name() const { return text("player_name"); }

}  // namespace glimdrop
