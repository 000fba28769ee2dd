#include "persistence/save_manager.h"

#include <chrono>
#include <cstdio>

#include "base/word_text.h"
#include "persistence/atomic_file_writer.h"
#include "base/compact_json_writer.h"
#include "persistence/save_file_reader.h"
#include "persistence/save_record_defaults.h"
#include "base/json_values.h"

namespace glimdrop {

namespace {

using nlohmann::json;

constexpr int64_t WELCOME_CHARGES = 3;
constexpr int64_t FLUSH_REFUND_CHARGES = 2;

// The general random source: seeded from the operating system's entropy, mixed with the
// time and an address in case the entropy source is unavailable. The run's generator is a
// different object and is never touched here.
std::mt19937 make_general_random() {
    std::array<uint32_t, 8> words{};
    try {
        std::random_device device;
        for (auto& word : words) {
            word = device();
        }
    } catch (...) {
        // No entropy device: the time and the address below still differ between launches.
    }
    const auto now = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    const auto place = reinterpret_cast<uintptr_t>(&words);
    words[0] ^= static_cast<uint32_t>(now);
    words[1] ^= static_cast<uint32_t>(now >> 32);
    words[2] ^= static_cast<uint32_t>(place);
    words[3] ^= static_cast<uint32_t>(static_cast<uint64_t>(place) >> 32);
    std::seed_seq seed(words.begin(), words.end());
    return std::mt19937(seed);
}

// FNV-1a over the text's bytes: a 32-bit hash that is the same everywhere.
}  // namespace

const std::array<std::string_view, 10> SaveManager::AUTO_NAME_FIRST = {"Amber", "Bright", "Clever", "Cosmic", "Golden",
                                                                       "Lucky", "Mighty", "Nova",   "Silver", "Swift"};
const std::array<std::string_view, 10> SaveManager::AUTO_NAME_SECOND = {"Badger", "Comet", "Falcon", "Fox",   "Lynx",
                                                                        "Otter",  "Raven", "Star",   "Tiger", "Wolf"};

namespace {

// Cuts the text under `key` of `record` to `limit` characters; true when it was longer.
bool cut_text(json& record, const char* key, int64_t limit) {
    if (!record.is_object()) {
        return false;
    }
    const auto it = record.find(key);
    if (it == record.end() || !it->is_string() ||
        word_text::character_count(it->get_ref<const std::string&>()) <= limit) {
        return false;
    }
    *it = JsonValues::first_chars(it->get_ref<const std::string&>(), limit);
    return true;
}

// Cuts every text the screens draw to the longest the game itself ever stores, so that a
// damaged or hand-edited file can't make a screen lay out a million characters. True when
// anything was cut.
bool cut_stored_texts(json& data) {
    bool cut = cut_text(data, "player_name", SaveManager::MAX_NAME_CHARS);
    cut = cut_text(data, "longest_word", SaveManager::MAX_WORD_CHARS) || cut;
    for (const char* list : {"recent_scores", "daily_history"}) {
        json& entries = data[list];
        if (!entries.is_array()) {
            continue;
        }
        for (json& entry : entries) {
            cut = cut_text(entry, "longest_word", SaveManager::MAX_WORD_CHARS) || cut;
            cut = cut_text(entry, "featured_word", SaveManager::MAX_WORD_CHARS) || cut;
            cut = cut_text(entry, "medal", SaveManager::MAX_MEDAL_CHARS) || cut;
        }
    }
    return cut;
}

}  // namespace

SaveManager::SaveManager(std::filesystem::path save_file, const Clock* clock)
    : data(SaveRecordDefaults::record()),
      save_file_(std::move(save_file)),
      clock_(clock != nullptr ? clock : &system_clock_),
      general_random_(make_general_random()),
      writer_(std::make_unique<SaveWriter>(save_file_)) {}

int64_t SaveManager::unix_seconds() const { return static_cast<int64_t>(clock_->unix_time()); }

void SaveManager::load_data() {
    ensure_record();
    bool refund_owed = false;
    bool write_needed = false;
    bool name_flag_present = false;

    AtomicFileWriter::remove_stale_temporaries(save_file_);
    auto loaded = SaveFileReader::read(save_file_);
    if (loaded.status == SaveFileReader::Status::RECORD) {
        refund_owed = !loaded.record.contains("storm_flush_cost_refund");
        name_flag_present = loaded.record.contains("player_name_auto");
        for (auto& [key, value] : loaded.record.items()) {
            data[key] = std::move(value);
        }
        real_texts_ = std::move(loaded.real_texts);
        SaveRecordDefaults::normalise(data);
        // A text cut short is written back repaired.
        write_needed = cut_stored_texts(data);
    } else if (loaded.status == SaveFileReader::Status::UNUSABLE) {
        // Keep what was there for whoever wants to recover it; the fresh record must not
        // replace it until it has been moved.
        set_aside_pending_ = !SaveFileReader::set_aside(save_file_, unix_seconds());
    }

    if (JsonValues::text(data["player_id"], "").empty()) {
        data["player_id"] = _make_player_id();
        write_needed = true;
    }
    if (JsonValues::text(data["player_name"], "").empty()) {
        data["player_name"] = _make_auto_player_name();
        data["player_name_auto"] = true;
        write_needed = true;
    } else if (!name_flag_present) {
        // A name from a file older than the flag was chosen by the player.
        data["player_name_auto"] = false;
        write_needed = true;
    }
    if (!JsonValues::flag(data["storm_welcome_granted"], false)) {
        add_charges(WELCOME_CHARGES);
        data["storm_welcome_granted"] = true;
        write_needed = true;
    }
    if (refund_owed) {
        add_charges(FLUSH_REFUND_CHARGES);
        data["storm_flush_cost_refund"] = true;
        write_needed = true;
    }
    if (write_needed) {
        write_record();
    }
}

std::string SaveManager::_make_player_id() {
    const uint32_t high = general_random_();
    const uint32_t low = general_random_();
    char id[17];
    std::snprintf(id, sizeof id, "%08x%08x", static_cast<unsigned>(high), static_cast<unsigned>(low));
    return id;
}

std::string SaveManager::_make_auto_player_name() { return auto_player_name(general_random_()); }

std::string SaveManager::auto_player_name(uint32_t value) {
    const auto first = AUTO_NAME_FIRST[value % 10];
    const auto second = AUTO_NAME_SECOND[(value / 10) % 10];
    char suffix[5];
    std::snprintf(suffix, sizeof suffix, "%04X", static_cast<unsigned>(value >> 16));
    return std::string(first) + " " + std::string(second) + "-" + suffix;
}

void SaveManager::write_record() {
    ensure_record();
    if (set_aside_pending_) {
        // Rare (a damaged file that could not be moved at start-up): the move itself goes
        // after every write handed over before it.
        writer_->flush();
        set_aside_pending_ = !SaveFileReader::set_aside(save_file_, unix_seconds());
        if (set_aside_pending_) {
            writer_->refuse("a damaged save file is in the way and cannot be moved aside");
            return;
        }
    }
    // The buffer keeps its capacity from one write to the next.
    record_text_.clear();
    CompactJsonWriter::append(data, record_text_, &real_texts_);
    if (record_text_.size() > SaveFileReader::MAX_BYTES) {
        // Written, it would not load again: the file keeps the last record that does.
        writer_->refuse("the save record has grown too large to load again");
        return;
    }
    writer_->write(record_text_);
}

void SaveManager::ensure_record() {
    if (!data.is_object()) {
        data = SaveRecordDefaults::record();
    }
}

json& SaveManager::nested_record(const char* key, const json& fallback) {
    ensure_record();
    json& value = data[key];
    if (!value.is_object()) {
        value = fallback;
    }
    return value;
}

void SaveManager::add_charges(int64_t amount) {
    data["storm_charges"] = JsonValues::sum(whole("storm_charges"), amount);
}

}  // namespace glimdrop
