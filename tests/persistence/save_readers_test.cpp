// The typed readers: what the record holds, read as its type, or the new record's default.

#include "save_test_support.h"

#include "persistence/save_record_defaults.h"

namespace glimdrop {
namespace {

using nlohmann::json;
using save_test::TempDir;

// The directory starts empty, so these values come from no file and are the new record's own.
TEST(SaveReaders, ANewRecordReadsAsTheDefaultsOfTheSaveFormat) {
    TempDir dir;
    SaveManager saves = save_test::loaded(dir);
    const SaveManager::Settings settings = saves.settings();
    EXPECT_TRUE(settings.music_enabled);
    EXPECT_TRUE(settings.sound_enabled);
    EXPECT_TRUE(settings.vibration_enabled);
    const SaveManager::Records records = saves.records();
    EXPECT_EQ(records.high_score, 0);
    EXPECT_EQ(records.longest_word, "");
    EXPECT_EQ(records.highest_combo, 1);
    EXPECT_EQ(records.total_games, 0);
    EXPECT_FALSE(saves.tutorial_complete());
    EXPECT_FALSE(saves.aurora_theme_unlocked());
    EXPECT_EQ(saves.whole("daily_last_day"), -1);
}

TEST(SaveReaders, MissingOrWrongValuesReadAsTheDefaultAndGoodOnesAsTheyAre) {
    TempDir dir;
    SaveManager saves = save_test::loaded(dir);
    struct Case {
        const char* key;
        json stored;
        json read;  // what the typed reader gives
    };
    const Case cases[] = {
        {"music_enabled", false, false}, {"music_enabled", "no", true},  // not a truth value: the default
        {"highest_combo", 4.0, 4},                                       // a whole number written as a real
        {"highest_combo", "many", 1},    {"storm_charges", 7, 7},
        {"daily_last_day", json(), -1},  {"player_name", "Ann Lee", "Ann Lee"},
        {"player_name", 12, ""},
    };
    for (const Case& c : cases) {
        // The cases share one manager and write straight into its record in memory, so a later
        // case replaces an earlier one's value and nothing is reset in between.
        saves.record_for_fixtures()[c.key] = c.stored;
        // The JSON type of the expected value, not of the stored one, picks the reader: 12 under
        // player_name expects "", so it goes to text(). An expected null would land there too and
        // make get<std::string>() throw.
        if (c.read.is_boolean()) {
            EXPECT_EQ(saves.flag(c.key), c.read.get<bool>()) << c.key << " " << c.stored;
        } else if (c.read.is_number()) {
            EXPECT_EQ(saves.whole(c.key), c.read.get<int64_t>()) << c.key << " " << c.stored;
        } else {
            EXPECT_EQ(saves.text(c.key), c.read.get<std::string>()) << c.key << " " << c.stored;
        }
    }
    // The null stored for daily_last_day above is still a present key; erasing covers a key that
    // is absent.
    saves.record_for_fixtures().erase("sound_enabled");
    EXPECT_TRUE(saves.settings().sound_enabled);
    // The cases above left 7 under this key, so 3 shows that the accessor reads the record as it
    // now stands.
    saves.record_for_fixtures()["storm_charges"] = 3;
    EXPECT_EQ(saves.storm_charges(), 3);
}

TEST(SaveReaders, EveryDefaultComesFromTheOneTable) {
    const json record = SaveRecordDefaults::record();
    for (const auto& [key, value] : record.items()) EXPECT_EQ(SaveRecordDefaults::fallback(key.c_str()), value) << key;
    // A key outside the table gives null instead of throwing.
    EXPECT_TRUE(SaveRecordDefaults::fallback("not_a_key").is_null());
}

}  // namespace
}  // namespace glimdrop
