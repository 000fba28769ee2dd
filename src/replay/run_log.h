#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glimdrop {

// One input of a run as its log keeps it: what the player did, and before which frame.
struct LoggedInput {
    // The numbers are the file's: never renumber one, only add.
    enum class Kind : uint8_t {
        TAP = 0,             // value: the tile's id
        SUBMIT = 1,
        CLEAR = 2,
        WORD_SPARK = 3,      // the word spark's key
        FLUSH_ASKED = 4,     // the storm button
        FLUSH_ANSWERED = 5,  // value: 1 for yes, 0 for no
        PAUSE = 6,
        RESUME = 7,
        FOCUS_LOST = 8,
        FOCUS_REGAINED = 9,
        TUTORIAL_NEXT = 10,  // the tutorial's next page (START RUN on its last)
    };
    static constexpr uint8_t KIND_COUNT = 11;

    // The input came after this many frames of the run had been played (0: before the first).
    uint32_t frame = 0;
    Kind kind = Kind::TAP;
    int64_t value = 0;

    bool operator==(const LoggedInput&) const = default;
};

// What decides a run besides its deltas and inputs.
struct RunLogHeader {
    enum class BoardKind : uint8_t { NORMAL = 0, DAILY = 1, PRACTICE = 2 };

    std::string game_version;
    std::string word_list_version;
    // FNV-1a (64 bits) of the word list file's bytes: two lists with one version name still differ.
    uint64_t word_list_hash = 0;
    BoardKind kind = BoardKind::NORMAL;
    // The challenge's day number (a normal run: the day it started).
    int64_t day = 0;
    // The run's seed: the day's seed for a Daily Challenge, drawn at the start of a normal run.
    uint64_t seed = 0;
    // Where the run's millisecond clock stood within its millisecond when the run started, in
    // microseconds (0 to 999): the run's clock is the sum of its frames' deltas, and the
    // whole milliseconds it reads (its duration, the grace before a loss of focus pauses it)
    // depend on where that sum began.
    int64_t clock_phase = 0;
    bool tutorial_shown = false;
    // Storm Charges held when the run started.
    int64_t storm_charges = 0;
    // The first steps already made when the run started (each one made during the run pays a
    // Storm Charge, which a later Board Flush may spend): valid words counted so far (0 to 3)
    // and the three flags.
    int64_t first_step_words = 0;
    bool first_step_words_rewarded = false;
    bool first_step_power = false;
    bool first_step_score = false;

    bool operator==(const RunLogHeader&) const = default;
};

// The run's outcome as the game that played it claims it.
struct RunLogResult {
    int64_t score = 0;
    int64_t words = 0;
    int64_t duration_seconds = 0;
    bool featured_found = false;
    std::string longest_word;
    int64_t best_combo = 1;

    bool operator==(const RunLogResult&) const = default;
};

// A whole run: its header, every frame's delta in whole microseconds in the order the run
// consumed them, every input at its frame (in the order applied), and the claimed result.
struct RunLog {
    static constexpr uint32_t FORMAT_VERSION = 1;
    // Refused when the body would inflate past this.
    static constexpr uint64_t MAX_UNCOMPRESSED_BYTES = 50ull * 1024 * 1024;
    // Refused when the deltas add up past a week.
    static constexpr uint64_t MAX_RUN_MICROSECONDS = 7ull * 24 * 3600 * 1000000;
    // Longest text the log holds (a version name, the longest word).
    static constexpr uint64_t MAX_TEXT_BYTES = 512;

    RunLogHeader header;
    std::vector<uint32_t> deltas;
    std::vector<LoggedInput> inputs;
    RunLogResult result;

    bool operator==(const RunLog&) const = default;
};

}  // namespace glimdrop
