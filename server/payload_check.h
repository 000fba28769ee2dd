#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace glimdrop {

// Bounds on what a finished run can hold, from the game's rules:
// - every word waits 0.45 s for its resolution, with the board standing still, so a run of d whole
//   seconds (truncated) holds one word plus fewer than (d + 1) / 0.45 more;
// - the Daily Challenge's clock runs 180 s, so a daily run holds at most 401 words, although its
//   duration (which counts the tutorial and pauses) may be longer;
// - a word scores at most about 212,000 points: 23 tiles (the longest word in the list) of value
//   10, times 3 for the combo and 3 for a sparkle, with every clear bonus and the featured bonus;
//   so a run scores at most 250,000 points a word;
// - a run lasts at most a week: scores are posted when the run ends, within a day of its board.
struct RunBounds {
    static constexpr int64_t MAX_DURATION = 7 * 24 * 3600;
    static constexpr int64_t MAX_DAILY_WORDS = 401;
    static constexpr int64_t MAX_POINTS_PER_WORD = 250000;
};

// A score payload that passed every check of its form and bounds.
struct ScorePayload {
    std::string player_id;
    std::string name;
    int64_t score = 0;
    int64_t words = 0;
    int64_t duration = 0;
    bool featured_found = false;
};

struct NamePayload {
    std::string player_id;
    std::string name;
};

// Parses a request body as one JSON object: well-formed UTF-8 JSON, nested at most a few levels.
// False with a sentence in `error` otherwise.
bool parse_body(const std::string& body, nlohmann::json& out, std::string& error);

// The checks of each payload; `daily` asks for `featured_found`. False with a sentence in `error`.
bool check_score_payload(const nlohmann::json& body, bool daily, ScorePayload& out, std::string& error);
bool check_name_payload(const nlohmann::json& body, NamePayload& out, std::string& error);

bool is_player_id(const std::string& text);

}  // namespace glimdrop
