// Feeds arbitrary bytes to the save file's loading, as a damaged, truncated or hand-edited
// file would, then plays a few record operations on whatever came out. Loading must never
// crash, hang or throw; a file without a record must leave the defaults and a fresh
// identity, with the old bytes set aside; whatever is written must be the record in memory.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "base/compact_json_writer.h"
#include "persistence/save_file_reader.h"
#include "persistence/save_manager.h"
#include "persistence/save_record_defaults.h"

namespace {

using glimdrop::SaveManager;
using glimdrop::SaveRecordDefaults;
using nlohmann::json;

constexpr int64_t NOW = 1700000000;

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "save fuzz: %s\n", what);
        std::abort();
    }
}

std::filesystem::path make_dir() {
    // tmpfs when there is one: the durable write's flushes cost nothing there.
    std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    if (const char* chosen = std::getenv("GLIMDROP_FUZZ_DIR")) {
        base = chosen;
    }
    std::string pattern = (base / "glimdrop-save-fuzz-XXXXXX").string();
    require(::mkdtemp(pattern.data()) != nullptr, "cannot make a temporary directory");
    return pattern;
}

const std::filesystem::path& work_dir() {
    static const std::filesystem::path dir = [] {
        auto made = make_dir();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(work_dir(), ignored);
        });
        return made;
    }();
    return dir;
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool kind_matches(const json& value, const json& fallback) {
    if (fallback.is_number()) {
        return value.is_number_integer() && !value.is_number_unsigned();
    }
    return value.type() == fallback.type();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const auto& dir = work_dir();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
    const auto path = dir / SaveManager::SAVE_PATH;
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    {
        std::ofstream out(path, std::ios::binary);
        out << input;
    }

    static const glimdrop::ManualClock clock = [] {
        glimdrop::ManualClock fixed;
        fixed.unix_seconds = static_cast<double>(NOW);
        return fixed;
    }();
    SaveManager saves(path, &clock);
    saves.load_data();

    const json defaults = SaveRecordDefaults::record();
    require(saves.record().is_object(), "the record is not an object");
    for (const auto& [key, fallback] : defaults.items()) {
        require(saves.record().contains(key), "a key is missing");
        if (key != "first_steps" && key != "weekly" && key != "achievement_stats") {
            require(kind_matches(saves.record()[key], fallback), "a key reads as the wrong type");
        }
    }
    require(!saves.record()["player_id"].get<std::string>().empty(), "no player id");
    require(!saves.record()["player_name"].get<std::string>().empty(), "no player name");
    require(saves.record()["storm_welcome_granted"].get<bool>(), "no welcome grant");

    const json parsed = json::parse(input, nullptr, false);
    if (!parsed.is_object() || glimdrop::SaveFileReader::too_deep(input)) {
        // Garbage: the defaults with a fresh identity, written, and the bytes kept aside.
        json expected = defaults;
        expected["storm_charges"] = 3;
        expected["storm_welcome_granted"] = true;
        expected["player_id"] = saves.record()["player_id"];
        expected["player_name"] = saves.record()["player_name"];
        require(saves.record() == expected, "garbage did not leave the defaults");
        static const std::regex id_form("[0-9a-f]{16}");
        require(std::regex_match(saves.record()["player_id"].get<std::string>(), id_form),
                "the fresh id is not 16 hexadecimal digits");
        if (!input.empty()) {
            require(read_file(path.string() + ".corrupt-" + std::to_string(NOW)) == input,
                    "the bad file was not set aside intact");
        }
    } else {
        // A record: every key of the file is kept, and keys the game does not know unchanged.
        for (const auto& [key, value] : parsed.items()) {
            require(saves.record().contains(key), "a key of the file was lost");
            if (!defaults.contains(key)) {
                require(saves.record()[key] == value, "an unknown key was changed");
            }
        }
    }
    require(saves.last_write_succeeded(), "the record write failed");
    if (std::filesystem::exists(path)) {
        const json written = json::parse(read_file(path), nullptr, false);
        require(written.is_object(), "the written file is not a record");
    }
    require(glimdrop::CompactJsonWriter::to_text(saves.record()) ==
                saves.record().dump(-1, ' ', false, json::error_handler_t::replace),
            "the compact writer differs from the library");

    // Every operation copes with whatever the file held.
    saves.first_steps();
    saves.achievement_stats();
    saves.record_game(420, "quartz", 90, 3, 7, 61);
    saves.record_daily(20000, 1400, "SILVER", "comet", true);
    saves.record_daily_practice(19999, 300);
    saves.record_first_step("word");
    saves.weekly_progress(2857, "long_words", 12, 1);
    saves.record_powerups(1, 1);
    saves.spend_storm_charges(1);
    saves.set_player_name(" Fuzz ");
    require(json::parse(read_file(path), nullptr, false) == saves.record(),
            "the file after the operations is not the record in memory");
    return 0;
}
