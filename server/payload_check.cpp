/*
 * Vets a request in two stages: a body's form as JSON, then the numbers of a score payload against
 * what a run can hold. Both checks stop at the first failure and write one sentence to the
 * caller's error string, which they leave alone on success.
 */
#include "payload_check.h"

#include <nlohmann/json.hpp>

namespace glimdrop {

namespace {

// The outermost value is depth 0, so [[[[[]]]]] passes, while the 1 in [[[[[1]]]]] sits at depth 5
// and fails.
constexpr int MAX_DEPTH = 4;

}  // namespace

bool check_json_object(const std::string& body, std::string& error) {
    bool too_deep = false;
    nlohmann::json::parser_callback_t watch = [&too_deep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > MAX_DEPTH) too_deep = true;
        return !too_deep;
    };
    const nlohmann::json out = nlohmann::json::parse(body, watch, false);
    // A parse stopped by the callback can come out discarded too, so depth is asked first.
    if (too_deep) {
        error = "The request is nested too deeply.";
        return false;
    }
    if (out.is_discarded()) {
        error = "The request is not valid JSON.";
        return false;
    }
    if (!out.is_object()) {
        error = "The request must be a JSON object.";
        return false;
    }
    return true;
}

bool check_run_bounds(const ScorePayload& out, bool daily, std::string& error) {
    if (out.score < 0 || out.words < 0 || out.duration < 0) {
        error = "Scores, words and durations cannot be negative.";
        return false;
    }
    if (out.duration > RunBounds::MAX_DURATION) {
        error = "That run lasted longer than a run can.";
        return false;
    }
    // One word at the start and then one every 0.45 s at most: 9 * (words - 1) < 20 * (duration + 1).
    // The first comparison keeps the product in range.
    const int64_t time_allows = 20 * (out.duration + 1);
    // A duration of 9 gives 200: 23 words pass (22 * 9 = 198) and 24 do not (207).
    if (out.words > time_allows || (out.words - 1) * 9 >= time_allows ||
        (daily && out.words > RunBounds::MAX_DAILY_WORDS)) {
        error = "That run holds more words than its time allows.";
        return false;
    }
    if (out.score > out.words * RunBounds::MAX_POINTS_PER_WORD) {
        error = "That score is more than its words can make.";
        return false;
    }
    return true;
}

}  // namespace glimdrop
