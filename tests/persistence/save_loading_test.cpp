/*
 * Tests what loading makes of a save file: a missing, old, damaged or wrongly typed one must each
 * end as a full record in memory, with the file brought into line where something had to change. A
 * typical test writes raw text into a temporary directory, loads it through a SaveManager, then
 * checks the manager's record and the file read back. Loading also settles one-off matters (the
 * identity, three welcome charges, a two-charge refund), so some tests load twice to show that
 * nothing is given again.
 */
#include <regex>
#include <set>
#include <vector>

#include "persistence/save_record_defaults.h"
#include "save_test_support.h"

namespace glimdrop {
namespace {

using nlohmann::json;
using save_test::identity_of;
using save_test::loaded;
using save_test::read_file;
using save_test::read_record;
using save_test::TempDir;
using save_test::write_file;

const std::regex PLAYER_ID("[0-9a-f]{16}");
const std::regex GENERATED_NAME("[A-Z][a-z]+ [A-Z][a-z]+-[0-9A-F]{4}");

// The identity fields a fresh start makes, which no default can predict.
json without_identity(json record) {
    record.erase("player_id");
    record.erase("player_name");
    return record;
}

// The record a brand-new player has after loading, apart from the id and name.
json fresh_record() {
    // The refund flag is not set here because its default is already true: a new player gets the
    // three welcome charges but not the two refunded ones, so the total is 3 and not 5.
    json record = SaveRecordDefaults::record();
    record["storm_charges"] = 3;
    record["storm_welcome_granted"] = true;
    return without_identity(record);
}

TEST(SaveLoading, FirstLaunchMakesAnIdentityGrantsWelcomeChargesAndWritesEveryKey) {
    TempDir dir;
    auto saves = loaded(dir);

    const json file = read_record(dir.save_file());
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file.size(), SaveRecordDefaults::KEY_COUNT);
    EXPECT_EQ(file, saves.record());
    // items() only refers to its object, so the defaults need a name that outlives the loop. The
    // size check above together with this loop means that the file holds these keys and no others.
    const json defaults = SaveRecordDefaults::record();
    for (const auto& [key, value] : defaults.items()) {
        EXPECT_TRUE(file.contains(key)) << key;
    }
    const std::string id = file["player_id"];
    EXPECT_TRUE(std::regex_match(id, PLAYER_ID)) << id;
    EXPECT_TRUE(std::regex_match(file["player_name"].get<std::string>(), GENERATED_NAME)) << file["player_name"];
    EXPECT_TRUE(file["player_name_auto"].get<bool>());
    EXPECT_TRUE(saves.is_using_generated_name());
    EXPECT_EQ(file["storm_charges"], 3);
    EXPECT_TRUE(file["storm_welcome_granted"].get<bool>());
    EXPECT_TRUE(file["storm_flush_cost_refund"].get<bool>());
    EXPECT_EQ(without_identity(file), fresh_record());
    // One line of compact JSON.
    EXPECT_EQ(read_file(dir.save_file()).find('\n'), std::string::npos);
}

TEST(SaveLoading, EveryKeyHasItsDefaultBeforeLoading) {
    TempDir dir;
    // load_data is not called, so this sees the constructor's work alone: a full record in memory
    // and no file on disk.
    SaveManager saves(dir.save_file());
    EXPECT_EQ(saves.record().size(), SaveRecordDefaults::KEY_COUNT);
    EXPECT_EQ(saves.record()["dictionary_version"], "en-GB-ESDB60-ise-v1");
    EXPECT_EQ(saves.record()["highest_combo"], 1);
    // No day has been counted yet. With -1 here even day 0 is later than the last one and so open
    // to play.
    EXPECT_EQ(saves.record()["daily_last_day"], -1);
    EXPECT_EQ(saves.record()["weekly"], json::object());
    EXPECT_EQ(saves.record()["first_steps"].size(), 4u);
    EXPECT_EQ(saves.record()["achievement_stats"].size(), 8u);
    EXPECT_FALSE(std::filesystem::exists(dir.save_file()));
}

TEST(SaveLoading, SecondLaunchReadsTheFileAndWritesNothing) {
    TempDir dir;
    const json first = loaded(dir).record();
    // Equal content would not prove that nothing was written, since a rewrite of the same record
    // looks the same. Hence the comparison of file identities.
    const auto before = identity_of(dir.save_file());

    auto second = loaded(dir);
    EXPECT_EQ(second.record(), first);
    EXPECT_EQ(identity_of(dir.save_file()), before);
    EXPECT_EQ(second.record()["storm_charges"], 3);
}

TEST(SaveLoading, AFileFromBeforeTheGrantsGainsBothAndKeepsTheChosenName) {
    TempDir dir;
    // The file has neither grant key nor any charges, so the count starts at 0 and gains 3 for the
    // welcome and 2 for the refund, which makes 5.
    write_file(dir.save_file(), R"({"player_name":"Quill","high_score":600})");
    auto saves = loaded(dir);

    EXPECT_EQ(saves.record()["player_name"], "Quill");
    // The default for this flag is true, yet a file with a name but no flag must read as false, or
    // a chosen name would be treated as a generated one.
    EXPECT_FALSE(saves.record()["player_name_auto"].get<bool>());
    EXPECT_FALSE(saves.is_using_generated_name());
    EXPECT_TRUE(std::regex_match(saves.record()["player_id"].get<std::string>(), PLAYER_ID));
    EXPECT_EQ(saves.record()["storm_charges"], 5);
    EXPECT_EQ(saves.record()["high_score"], 600);

    const json file = read_record(dir.save_file());
    EXPECT_EQ(file, saves.record());
    EXPECT_EQ(file.size(), SaveRecordDefaults::KEY_COUNT);
    EXPECT_EQ(file["recent_scores"], json::array());
    EXPECT_EQ(file["daily_last_day"], -1);

    // Settled once: the next launch gives nothing more.
    EXPECT_EQ(loaded(dir).record()["storm_charges"], 5);
}

TEST(SaveLoading, EachOldFlagIsSettledOnItsOwn) {
    struct Case {
        const char* file;
        int64_t charges;
        bool name_auto;
    };
    // Each row starts at 4 charges, so the result tells which grant was applied: 4 + 2 = 6 for the
    // refund, 4 + 3 = 7 for the welcome, 4 for neither.
    const Case cases[] = {
        // Welcome given, refund settled, name flag present: nothing to do.
        {R"({"player_id":"0123456789abcdef","player_name":"Ann","player_name_auto":false,
             "storm_welcome_granted":true,"storm_flush_cost_refund":true,"storm_charges":4})",
         4, false},
        // Only the refund is missing.
        {R"({"player_id":"0123456789abcdef","player_name":"Ann","player_name_auto":true,
             "storm_welcome_granted":true,"storm_charges":4})",
         6, true},
        // A refund key that says false still counts as settled: only its absence owes.
        {R"({"player_id":"0123456789abcdef","player_name":"Ann","player_name_auto":true,
             "storm_welcome_granted":true,"storm_flush_cost_refund":false,"storm_charges":4})",
         4, true},
        // The welcome grant not yet given.
        {R"({"player_id":"0123456789abcdef","player_name":"Ann","player_name_auto":true,
             "storm_welcome_granted":false,"storm_flush_cost_refund":true,"storm_charges":4})",
         7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        write_file(dir.save_file(), c.file);
        auto saves = loaded(dir);
        EXPECT_EQ(saves.record()["storm_charges"], c.charges);
        EXPECT_EQ(saves.record()["player_name_auto"], c.name_auto);
        EXPECT_EQ(saves.record()["player_id"], "0123456789abcdef");
        EXPECT_EQ(saves.record()["player_name"], "Ann");
    }
}

TEST(SaveLoading, AnEmptyNameIsGeneratedAndTheStoredIdStays) {
    TempDir dir;
    write_file(dir.save_file(),
               R"({"player_id":"a1b2c3d4e5f6cdef","player_name":"","player_name_auto":false,
                   "storm_welcome_granted":true,"storm_flush_cost_refund":true})");
    auto saves = loaded(dir);
    EXPECT_EQ(saves.record()["player_id"], "a1b2c3d4e5f6cdef");
    const std::string name = saves.record()["player_name"];
    EXPECT_TRUE(std::regex_match(name, GENERATED_NAME)) << name;
    // The file said false, but the flag follows the name: once a name has been generated it turns
    // true.
    EXPECT_TRUE(saves.record()["player_name_auto"].get<bool>());
    EXPECT_EQ(read_record(dir.save_file())["player_name"], name);
}

TEST(SaveLoading, GeneratedNamesAreTheSameOnEveryPlatform) {
    // The value's last decimal digits pick the words, its top 16 bits the suffix.
    const std::pair<uint32_t, const char*> cases[] = {
        {0x00000000u, "Amber Badger-0000"},
        {0x3f2a0009u, "Swift Falcon-3F2A"},
        {0xbeef0063u, "Cosmic Lynx-BEEF"},
        {0xffffffffu, "Lucky Wolf-FFFF"},
    };
    // For 0x3f2a0009 the top 16 bits give 3F2A, and the suffix for 0 is padded to four digits. The
    // exact words are compared, so a changed word list or order fails here.
    for (const auto& [value, name] : cases) EXPECT_EQ(SaveManager::auto_player_name(value), name) << value;
}

TEST(SaveLoading, AGeneratedNameTellsNothingOfThePlayerId) {
    // The id is the player's only credential, and the name is shown on the public boards: the
    // name must not be made from the id. The same id gives different names.
    std::set<std::string> names;
    for (int i = 0; i < 8; ++i) {
        // A new directory each time, since a second load from the same one would read back the
        // name already stored.
        TempDir dir;
        write_file(dir.save_file(), R"({"player_id":"a1b2c3d4e5f6cdef","player_name":""})");
        auto saves = loaded(dir);
        const std::string name = saves.record()["player_name"];
        EXPECT_TRUE(std::regex_match(name, GENERATED_NAME)) << name;
        names.insert(name);
    }
    // Two different names among eight are enough. Asking for eight would fail whenever chance
    // repeats one.
    EXPECT_GT(names.size(), 1u);
}

TEST(SaveLoading, PlayerIdsAreSixteenHexDigitsAndDifferEachTime) {
    TempDir dir;
    SaveManager one(dir.save_file());
    SaveManager two(dir.save_file());
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        for (SaveManager* saves : {&one, &two}) {
            const std::string id = saves->_make_player_id();
            EXPECT_TRUE(std::regex_match(id, PLAYER_ID)) << id;
            // A set drops repeats, so 50 rounds of two ids must leave 100 entries.
            seen.insert(id);
        }
    }
    // Two managers seeded apart never repeat each other's sequence.
    EXPECT_EQ(seen.size(), 100u);
}

TEST(SaveLoading, OlderFormsAndUnknownKeysSurviveTheLoad) {
    TempDir dir;
    const json file = {
        {"player_id", "0123456789abcdef"},
        {"player_name", "Ann"},
        {"player_name_auto", false},
        {"storm_welcome_granted", true},
        {"storm_flush_cost_refund", true},
        {"recent_scores", {900, 400}},
        {"first_steps", {{"valid_words", 2}, {"power_used", true}}},
        {"weekly", {{"week", 2800}, {"goal", "long_words"}}},
        {"cloud_slot", {{"last", 3}, {"tags", {"a", "b"}}}},
        {"dictionary_version", "en-GB-older"},
    };
    write_file(dir.save_file(), file.dump());
    auto saves = loaded(dir);
    const auto before = identity_of(dir.save_file());

    // Nested records replace the defaults whole; a missing key reads as its default.
    EXPECT_EQ(saves.record()["first_steps"], file["first_steps"]);
    EXPECT_FALSE(saves.first_steps().contains("daily_done"));
    // The stored first_steps has no daily_done key. That counts as not done, so the step can still
    // be completed, and the steps already stored are kept.
    EXPECT_EQ(saves.record_first_step("daily"), "DAILY STARTER");
    EXPECT_EQ(saves.first_steps()["valid_words"], 2);
    EXPECT_TRUE(saves.first_steps()["power_used"].get<bool>());

    EXPECT_EQ(saves.record()["recent_scores"], json({900, 400}));
    EXPECT_EQ(saves.record()["weekly"], file["weekly"]);

    const json written = read_record(dir.save_file());
    EXPECT_NE(identity_of(dir.save_file()), before);
    EXPECT_EQ(written["cloud_slot"], file["cloud_slot"]);
    EXPECT_EQ(written["dictionary_version"], "en-GB-older");
    // The one extra key is cloud_slot; the known keys absent from the file have been filled in.
    EXPECT_EQ(written.size(), SaveRecordDefaults::KEY_COUNT + 1);
}

TEST(SaveLoading, WholeNumbersWrittenAsRealsReadAsWholeNumbers) {
    TempDir dir;
    write_file(dir.save_file(),
               R"({"player_id":"0123456789abcdef","player_name":"Ann","player_name_auto":false,
                   "storm_welcome_granted":true,"storm_flush_cost_refund":true,
                   "high_score":600.0,"storm_charges":2.0,"daily_last_day":99.0,"daily_streak":4.0,
                   "total_games":7.9,"recent_scores":[{"score":800.0},{"score":650.0}]})");
    auto saves = loaded(dir);
    EXPECT_EQ(saves.record()["high_score"], 600);
    // 600 and 600.0 compare as equal in this JSON library, so the type has to be checked apart
    // from the value.
    EXPECT_TRUE(saves.record()["high_score"].is_number_integer());
    // A fraction is cut off, not rounded: 7.9 becomes 7.
    EXPECT_EQ(saves.record()["total_games"], 7);

    // The operations must work on the converted values too. The last day is 99, so 99 is closed
    // and day 100 takes the streak from 4 to 5.
    EXPECT_FALSE(saves.can_play_daily(99));
    EXPECT_TRUE(saves.spend_storm_charges(2));
    EXPECT_EQ(saves.record()["storm_charges"], 0);
    saves.record_daily(100, 10);
    EXPECT_EQ(saves.record()["daily_streak"], 5);
    saves.record_game(700, "", 0, 1, 0);
    EXPECT_EQ(saves.record()["high_score"], 700);
    EXPECT_EQ(saves.record()["total_games"], 8);
    // The stored scores were reals inside nested entries, and 700 has to sort between 800 and 650.
    const json scores = saves.record()["recent_scores"];
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[1]["score"], 700);
}

TEST(SaveLoading, TopLevelValuesOfTheWrongTypeReadAsTheirDefaults) {
    TempDir dir;
    // The 1 for the welcome flag is a number, not a boolean, so it reads as the default false and
    // the grant is made: the unreadable charges count as 0, then 3 are added. The refund flag is a
    // proper true and adds nothing.
    write_file(dir.save_file(),
               R"({"player_id":12,"player_name":["Ann"],"player_name_auto":"yes",
                   "storm_welcome_granted":1,"storm_flush_cost_refund":true,"storm_charges":"lots",
                   "high_score":null,"recent_scores":{"0":900},"daily_history":"none",
                   "music_enabled":0,"longest_word":7,"daily_last_day":"yesterday",
                   "achievement_stats":[1,2],"weekly":"w"})");
    auto saves = loaded(dir);
    // A fresh identity and the welcome grant, as if the keys were missing.
    EXPECT_TRUE(std::regex_match(saves.record()["player_id"].get<std::string>(), PLAYER_ID));
    EXPECT_TRUE(std::regex_match(saves.record()["player_name"].get<std::string>(), GENERATED_NAME));
    EXPECT_TRUE(saves.is_using_generated_name());
    EXPECT_EQ(saves.record()["storm_charges"], 3);
    for (const char* key :
         {"high_score", "recent_scores", "daily_history", "music_enabled", "longest_word", "daily_last_day"}) {
        EXPECT_EQ(saves.record()[key], SaveRecordDefaults::record()[key]) << key;
    }
    EXPECT_TRUE(saves.can_play_daily(0));
    // The nested records are repaired by the operations that use them.
    EXPECT_EQ(saves.achievement_stats(), SaveRecordDefaults::achievement_stats());
    EXPECT_EQ(saves.weekly_progress(3000, "power_words", 10, 1)["progress"], 1);
}

TEST(SaveLoading, AFileWithoutARecordIsSetAsideAndAFreshRecordTakesItsPlace) {
    using namespace std::string_literals;
    // Some entries are valid JSON but not an object, and they are treated like broken text. The s
    // suffix keeps the zero bytes in the string; a plain literal would end at the first one.
    const std::vector<std::string> contents = {
        "[]",
        "42",
        "\"text\"",
        "null",
        "{\"high_score\": 5",
        "not json at all",
        "  \n",
        "{\"player_name\": \"\xff\xfe\"}"s,  // broken UTF-8
        "\x89PNG\r\n\x1a\n\0\0\0"s,          // not text at all
        std::string(100, '['),               // unfinished
        // A whole object, but nested far deeper than any record.
        "{\"deep\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
    };
    for (const auto& text : contents) {
        SCOPED_TRACE(text.substr(0, 40));
        TempDir dir;
        write_file(dir.save_file(), text);
        auto saves = loaded(dir);

        EXPECT_EQ(without_identity(saves.record()), fresh_record());
        EXPECT_TRUE(std::regex_match(saves.record()["player_id"].get<std::string>(), PLAYER_ID));
        EXPECT_EQ(read_record(dir.save_file()), saves.record());
        const auto aside = dir.path() / "glimdrop_save.json.corrupt-1700000000";
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(read_file(aside), text);
    }
}

TEST(SaveLoading, AnEmptyFileIsReplacedWithNothingSetAside) {
    TempDir dir;
    // Zero bytes is a case of its own: a file with only blanks and a line break is set aside, as
    // the previous test shows.
    write_file(dir.save_file(), "");
    auto saves = loaded(dir);
    EXPECT_EQ(without_identity(saves.record()), fresh_record());
    EXPECT_EQ(read_record(dir.save_file()), saves.record());
    // The one entry is the save itself, so neither a set-aside copy nor a leftover working file
    // remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(SaveLoading, ASecondBadFileInTheSameSecondDoesNotReplaceTheFirst) {
    TempDir dir;
    write_file(dir.save_file(), "first bad file");
    loaded(dir);
    // The first load has put a good record in place, and this overwrites it with bad text again.
    write_file(dir.save_file(), "second bad file");
    loaded(dir);
    // Both loads use the same number in the name, so the second file has to take the suffix -2 or
    // it would replace the first.
    EXPECT_EQ(read_file(dir.path() / "glimdrop_save.json.corrupt-1700000000"), "first bad file");
    EXPECT_EQ(read_file(dir.path() / "glimdrop_save.json.corrupt-1700000000-2"), "second bad file");
    EXPECT_TRUE(read_record(dir.save_file()).is_object());
}

TEST(SaveLoading, AMissingDataDirectoryIsMadeOnTheFirstWrite) {
    TempDir dir;
    // Built directly, not through loaded, because the path lies two directories below the
    // temporary one and neither exists yet.
    SaveManager saves(dir.path() / "Glimdrop" / "data" / SaveManager::SAVE_PATH);
    saves.load_data();
    EXPECT_TRUE(saves.last_write_succeeded());
    EXPECT_EQ(read_record(saves.save_file()), saves.record());
}

}  // namespace
}  // namespace glimdrop
