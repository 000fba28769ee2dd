/*
 * Holds the one table of the save record's defaults and repairs a loaded record against it. The
 * table is built on first use and then shared: fallback() and normalise() read that object, while
 * record() hands out a copy. normalise() walks the table rather than the loaded data, so a key
 * added to the table reaches both new records and old ones.
 */
#include "persistence/save_record_defaults.h"

#include "base/json_values.h"

namespace glimdrop {

namespace {

using nlohmann::json;

// The record's order matters only to people reading the file; nlohmann keeps keys sorted.
const json& default_record() {
    static const json record = {
        {"high_score", 0},
        {"recent_scores", json::array()},
        {"highest_word_score", 0},
        {"longest_word", ""},
        {"highest_combo", 1},
        {"total_games", 0},
        {"total_words", 0},
        {"total_play_seconds", 0},
        {"dictionary_version", SaveRecordDefaults::DICTIONARY_VERSION},
        {"music_enabled", true},
        {"sound_enabled", true},
        {"vibration_enabled", true},
        {"daily_last_day", -1},
        {"daily_streak", 0},
        {"daily_best_score", 0},
        {"daily_history", json::array()},
        {"player_name", ""},
        {"player_name_auto", true},
        {"player_id", ""},
        {"first_steps", SaveRecordDefaults::first_steps()},
        {"weekly", json::object()},
        {"aurora_theme_unlocked", false},
        {"storm_charges", 0},
        {"starter_charge_granted", false},
        {"storm_welcome_granted", false},
        {"storm_flush_cost_refund", true},
        {"tutorial_complete", false},
        {"achievement_stats", SaveRecordDefaults::achievement_stats()},
    };
    return record;
}

// Whether a loaded value may stand for a key whose default is `fallback`.
bool same_kind(const json& value, const json& fallback) {
    // Numbers are compared loosely because nlohmann parses 120 as unsigned while the table's
    // literal 0 is a signed integer. Comparing type() would throw away a good score.
    if (fallback.is_number()) {
        return value.is_number();
    }
    return value.type() == fallback.type();
}

}  // namespace

json SaveRecordDefaults::record() { return default_record(); }

const json& SaveRecordDefaults::fallback(const char* key) {
    // Static, so that the returned reference stays valid after the call, as a reference into the
    // table does.
    static const json none;
    const json& record = default_record();
    const auto it = record.find(key);
    return it == record.end() ? none : *it;
}

json SaveRecordDefaults::first_steps() {
    return {{"valid_words", 0}, {"power_used", false}, {"score_500", false}, {"daily_done", false}};
}

json SaveRecordDefaults::achievement_stats() {
    return {
        {"max_word_length", 0},   {"max_combo", 1},     {"bombs_used", 0},    {"freeze_used", 0},
        {"best_daily_streak", 0}, {"bronze_medals", 0}, {"silver_medals", 0}, {"gold_medals", 0},
    };
}

void SaveRecordDefaults::normalise(json& data) {
    if (!data.is_object()) {
        data = default_record();
        return;
    }
    for (const auto& [key, fallback] : default_record().items()) {
        // For these three, presence is enough: a nested record that exists is kept whatever it
        // holds.
        if (key == "first_steps" || key == "weekly" || key == "achievement_stats") {
            if (!data.contains(key)) {
                data[key] = fallback;
            }
            continue;
        }
        // A number of the right kind may still be real or unsigned, so it is rewritten as a signed
        // integer: 12.9 is stored as 12.
        auto it = data.find(key);
        if (it == data.end() || !same_kind(*it, fallback)) {
            data[key] = fallback;
        } else if (fallback.is_number() && (it->is_number_float() || it->is_number_unsigned())) {
            *it = JsonValues::whole(*it, fallback.get<int64_t>());
        }
    }
}

}  // namespace glimdrop
