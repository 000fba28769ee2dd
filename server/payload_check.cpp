#include "payload_check.h"

#include <cmath>

namespace glimdrop {

namespace {

constexpr int MAX_DEPTH = 4;

bool whole_number(const nlohmann::json& value, int64_t& out) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
        out = value.get<int64_t>();
        return true;
    }
    if (value.is_number_float()) {
        // 600.0 is the whole number 600; anything with a fraction, or out of range, is not.
        const double d = value.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15) return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    return false;
}

bool read_id_and_name(const nlohmann::json& body, std::string& id, std::string& name, std::string& error) {
    const auto i = body.find("player_id");
    if (i == body.end() || !i->is_string() || !is_player_id(i->get<std::string>())) {
        error = "The player id must be 16 lower-case hexadecimal digits.";
        return false;
    }
    const auto n = body.find("name");
    if (n == body.end() || !n->is_string()) {
        error = "The name must be text.";
        return false;
    }
    id = i->get<std::string>();
    name = n->get<std::string>();
    return true;
}

}  // namespace

bool is_player_id(const std::string& text) {
    if (text.size() != 16) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

bool parse_body(const std::string& body, nlohmann::json& out, std::string& error) {
    bool too_deep = false;
    nlohmann::json::parser_callback_t watch = [&too_deep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > MAX_DEPTH) too_deep = true;
        return !too_deep;
    };
    out = nlohmann::json::parse(body, watch, false);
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

bool check_score_payload(const nlohmann::json& body, bool daily, ScorePayload& out, std::string& error) {
    if (!read_id_and_name(body, out.player_id, out.name, error)) return false;
    const char* const numbers[] = {"score", "words", "duration"};
    int64_t* const targets[] = {&out.score, &out.words, &out.duration};
    for (int i = 0; i < 3; ++i) {
        const auto v = body.find(numbers[i]);
        if (v == body.end() || !whole_number(*v, *targets[i]) || *targets[i] < 0) {
            error = std::string("The ") + numbers[i] + " must be a whole number, not negative.";
            return false;
        }
    }
    if (daily) {
        const auto f = body.find("featured_found");
        if (f == body.end() || !f->is_boolean()) {
            error = "A daily score says whether the featured word was found.";
            return false;
        }
        out.featured_found = f->get<bool>();
    }
    if (out.duration > RunBounds::MAX_DURATION) {
        error = "That run lasted longer than a run can.";
        return false;
    }
    // One word at the start and then one every 0.45 s at most: 9 * (words - 1) < 20 * (duration + 1).
    // The first comparison keeps the product in range.
    const int64_t time_allows = 20 * (out.duration + 1);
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

bool check_name_payload(const nlohmann::json& body, NamePayload& out, std::string& error) {
    return read_id_and_name(body, out.player_id, out.name, error);
}

}  // namespace glimdrop
