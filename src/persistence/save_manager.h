#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/clock.h"
#include "base/compact_json_writer.h"
#include "persistence/save_write_report.h"
#include "persistence/save_writer.h"

namespace glimdrop {

// Everything the game remembers between launches: the save record, loaded once at start-up and
// rewritten whole, durably, after every change.
//
// Every top-level key is in the record from construction on. Screens read it (`record()`); every
// change goes through the operations below, each of which writes the record before it
// returns (unless it says otherwise, or the writer thread is on). A write that fails leaves
// the old file in place and the record in memory correct; the next write tries again. The
// first failure of a failing streak, and the first write that works again, are kept as
// reports for the game to tell the player (`take_write_reports`); nothing here prints.
class SaveManager {
public:
    // The save file's name inside the per-user data directory.
    static constexpr const char* SAVE_PATH = "glimdrop_save.json";
    static const std::array<std::string_view, 10> AUTO_NAME_FIRST;
    static const std::array<std::string_view, 10> AUTO_NAME_SECOND;
    // Longest display name kept by `set_player_name`, in characters.
    static constexpr int64_t MAX_NAME_CHARS = 20;
    // Longest word a board can hold, in characters: every one of its 6 x 10 tiles, each a QU.
    // Loading cuts stored words (and the name) to these limits: nothing longer is ever drawn.
    static constexpr int64_t MAX_WORD_CHARS = 2 * 6 * 10;
    // Longest medal text ("PRACTICE").
    static constexpr int64_t MAX_MEDAL_CHARS = 8;
    static constexpr int64_t TOP_TEN_SIZE = 10;
    static constexpr int64_t HISTORY_SIZE = 365;

    // `clock` names a file set aside by the time it was set aside; null for the device's clock.
    // It must outlive the manager (the controller hands over its own).
    explicit SaveManager(std::filesystem::path save_file, const Clock* clock = nullptr);

    // The save record as it stands. It changes only through the operations below.
    const nlohmann::json& record() const { return data; }
    // The record itself, to lay out a chosen state in: for tests and the screenshot tours only,
    // nothing of the game calls it. Nothing is written until the next operation writes.
    nlohmann::json& record_for_fixtures() { return data; }

    // Start-up: lays the file's record over the defaults, gives a new player an identity and
    // settles the one-time grants, and writes the record only if any of that changed it.
    // A file that holds no record is set aside as "<file>.corrupt-<unix seconds>" before a
    // fresh record takes its place.
    void load_data();

    // Sixteen lower-case hexadecimal digits from the application's general random source.
    std::string _make_player_id();
    // A new generated name, "First Second-XXXX", from the general random source. It says
    // nothing of the player id: the id is the player's only credential on the leaderboard and
    // the name is shown to everyone there.
    std::string _make_auto_player_name();
    // The generated name that `value` picks: the words from it, the four hexadecimal digits
    // from its top 16 bits. The same on every platform.
    static std::string auto_player_name(uint32_t value);

    bool is_using_generated_name() const;
    void set_player_name(const std::string& name);

    void record_game(int64_t score, const std::string& longest_word, int64_t word_score, int64_t best_combo,
                     int64_t words, int64_t duration_seconds = 0);
    void save_settings(bool music_enabled, bool sound_enabled, bool vibration_enabled);

    // A day is open only when it is later than the last counted day, so a clock set back or a
    // trip west never opens a counted day a second time.
    bool can_play_daily(int64_t day) const;
    // Returns the Storm Charges the medal earned. A day that is not open is refused: nothing
    // changes, nothing is written, and 0 comes back.
    int64_t record_daily(int64_t day, int64_t score, const std::string& medal = "NONE",
                         const std::string& featured_word = "", bool featured_found = false);
    void record_daily_practice(int64_t day, int64_t score, const std::string& featured_word = "",
                               bool featured_found = false);

    // The records below are the ones held in `data`: later changes show through them.
    const nlohmann::json& first_steps();
    // Returns the name of the mission it completed, or "".
    std::string record_first_step(const std::string& event);
    const nlohmann::json& weekly_progress(int64_t week_key, const std::string& goal_id, int64_t target, int64_t amount);

    bool spend_storm_charges(int64_t amount);
    void complete_tutorial();

    const nlohmann::json& achievement_stats();
    void record_achievement_progress(int64_t word_length, int64_t combo, bool write_now = true);
    void record_powerups(int64_t bombs, int64_t freezes);

    // --- typed readers for the screens (save_readers.cpp) --------------------------------------
    // Each reads `data` as its type; a missing or unreadable value reads as the default of a new
    // record (SaveRecordDefaults, the one table of the save format's defaults).
    struct Settings {
        bool music_enabled = true;
        bool sound_enabled = true;
        bool vibration_enabled = true;
    };
    struct Records {
        int64_t high_score = 0;
        int64_t highest_word_score = 0;
        std::string longest_word;
        int64_t highest_combo = 1;
        int64_t total_games = 0;
        int64_t total_words = 0;
        int64_t total_play_seconds = 0;
        int64_t daily_streak = 0;
        int64_t daily_best_score = 0;
    };
    Settings settings() const;
    Records records() const;
    int64_t storm_charges() const;
    bool tutorial_complete() const;
    bool aurora_theme_unlocked() const;
    std::string player_name() const;
    // The top-level value under `key` as its type, with the record's default.
    bool flag(const char* key) const;
    int64_t whole(const char* key) const;
    std::string text(const char* key) const;

    // Where the record is written.
    const std::filesystem::path& save_file() const { return save_file_; }
    // Whether the last record write that finished reached the disk whole.
    bool last_write_succeeded() const { return writer_->last_write_succeeded(); }
    // The changes between failing and working since the last call, oldest first.
    std::vector<SaveWriteReport> take_write_reports() { return writer_->take_reports(); }

    // From now on the record is written on a thread of its own: each operation hands the new
    // record over and returns at once; only the newest record waits. The application turns it
    // on; tests and tools keep the default, where every write is done when it returns.
    void use_writer_thread() { writer_->start_thread(); }
    // Waits until the newest record is on the disk (or its write failed).
    void flush() { writer_->flush(); }

private:
    nlohmann::json data;

    // The record write: the whole of `data` as one compact JSON object, replacing the file.
    void write_record();
    // Puts the defaults back if someone replaced `data` with something that is not a record.
    void ensure_record();
    nlohmann::json& nested_record(const char* key, const nlohmann::json& fallback);
    void add_charges(int64_t amount);
    void add_history_entry(nlohmann::json entry);

    std::filesystem::path save_file_;
    int64_t unix_seconds() const;

    SystemClock system_clock_;
    const Clock* clock_;
    std::mt19937 general_random_;
    // A file that held no record and could not yet be moved aside: nothing is written over
    // it until it has been.
    bool set_aside_pending_ = false;
    std::string record_text_;
    // The reals of the loaded file as it wrote them, written back the same way.
    RealTexts real_texts_;
    // Last: it finishes the waiting write, which reads nothing else of this object. Held by
    // pointer, so that a manager can move while its thread runs.
    std::unique_ptr<SaveWriter> writer_;
};

}  // namespace glimdrop
