/*
 * Converts between the leaderboard's typed values and its paths and JSON texts, for the sending
 * and the receiving side. The writers build a JSON object and pass it to CompactJsonWriter. The
 * readers parse without exceptions, check that the value has the expected shape before they look
 * up members, and turn a failed check into an empty optional or an outcome with a sentence for the
 * player. The request readers refuse a whole body for one bad member, while read_board drops or
 * defaults single entries. No state is kept between calls, so they may be made in any order.
 */
#include "network/leaderboard_protocol.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/compact_json_writer.h"
#include "base/json_values.h"
#include "base/word_text.h"
#include "network/base64.h"
#include "network/run_bounds.h"

namespace glimdrop {

namespace {

using nlohmann::json;

// The body as JSON, or a discarded value when it is not JSON text (broken UTF-8 included).
json parse_body(std::string_view body) { return json::parse(body.begin(), body.end(), nullptr, false); }

// Checks transport_ok first, because status says nothing when no answer came. A redirect such as
// 302 counts as a failure, like the 4xx and 5xx codes.
bool is_success(const LeaderboardReply& reply) {
    return reply.transport_ok && reply.status >= 200 && reply.status <= 299;
}

// Decodes each sequence to its code point: the lead byte gives the length and the top bits, and
// each following byte adds six more. For C3 A9 the code starts at 3 and becomes 3 * 64 + 0x29 =
// 0xE9.
bool is_well_formed_utf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            // A continuation byte (0x80 to 0xBF) where a character should start, or a byte from
            // 0xF8 up, which begins no sequence.
            return false;
        }
        // The text ends in the middle of a sequence. This has to come before the loop below, which
        // reads the following bytes without a bounds check of its own.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if ((byte & 0xC0) != 0x80) return false;
            code = (code << 6) | (byte & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by the sequence length, so C0 80 (length 2, code 0) falls below
        // 0x80 and is refused as an overlong form.
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// A whole number member: an integer, or a real without a fraction, inside the 64-bit range.
std::optional<int64_t> whole_member(const json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end()) return std::nullopt;
    // Unsigned values are handled first because is_number_integer() is true for them as well;
    // taken by the signed branch, a value past the int64_t maximum would wrap to a negative
    // number.
    if (it->is_number_unsigned()) {
        const auto value = it->get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(value);
    }
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number_float()) {
        const double value = it->get<double>();
        // 2^63, which a double holds exactly while the int64_t maximum does not. The upper test
        // therefore excludes the limit and the lower one admits -2^63. With the trunc test, 12.0
        // reads as 12 and 12.5 as nothing, and the cast below stays in range.
        constexpr double limit = 9223372036854775808.0;
        if (std::trunc(value) != value || value >= limit || value < -limit) return std::nullopt;
        return static_cast<int64_t>(value);
    }
    return std::nullopt;
}

// Returns a pointer into `record`, or null when the member is missing or not text. It is valid
// only while the record lives unchanged, so callers hold the parsed body in a local and copy the
// text out before returning.
const std::string* text_member(const json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

}  // namespace

std::string LeaderboardProtocol::base_url(std::string_view setting, std::string_view fallback) {
    std::string url = JsonValues::trimmed(setting);
    // The paths appended to this URL begin with "/", so a slash left here would be doubled. A
    // setting of "/" alone becomes empty and gives the fallback.
    if (!url.empty() && url.back() == '/') url.pop_back();
    return url.empty() ? std::string(fallback) : url;
}

std::string LeaderboardProtocol::board_path(Board board, int64_t day) {
    return "/" + std::string(board::name(board)) + "/" + std::to_string(day);
}

std::optional<LeaderboardProtocol::BoardPath> LeaderboardProtocol::read_board_path(std::string_view path) {
    if (path.empty() || path.front() != '/') return std::nullopt;
    // The second slash splits the path: in "/daily/20000" it is at index 6, which leaves "daily"
    // before it and "20000" after it. A further segment, as in "/daily/20000/3", fails in the
    // digit loop.
    const auto slash = path.find('/', 1);
    if (slash == std::string_view::npos) return std::nullopt;
    const std::optional<Board> board = board::named(path.substr(1, slash - 1));
    const std::string_view digits = path.substr(slash + 1);
    if (!board) return std::nullopt;
    // Eighteen digits keep the day below 10^18, so the multiplication in the loop cannot overflow
    // int64_t. A lone "0" is accepted but "007" is not, which gives every day exactly one path.
    if (digits.empty() || digits.size() > 18 || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
    int64_t day = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        day = day * 10 + (c - '0');
    }
    return BoardPath{*board, day};
}

// read_board_path does not accept the result, since "replay" is not a board's name; a receiver has
// to take the prefix and the rank off first.
std::string LeaderboardProtocol::replay_path(Board board, int64_t day, int64_t rank) {
    return "/replay" + board_path(board, day) + "/" + std::to_string(rank);
}

bool LeaderboardProtocol::is_player_id(std::string_view text) {
    return static_cast<int64_t>(text.size()) == PLAYER_ID_DIGITS && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string LeaderboardProtocol::trimmed_name(std::string_view name) { return JsonValues::trimmed(name); }

bool LeaderboardProtocol::is_valid_name(std::string_view name) {
    const std::string trimmed = trimmed_name(name);
    // Tested before counting, so that character_count is only given well-formed text. The limits
    // apply to characters, so a name of 20 characters may take more than 20 bytes.
    if (!is_well_formed_utf8(trimmed)) return false;
    const int64_t length = word_text::character_count(trimmed);
    return length >= NAME_MIN_CHARS && length <= NAME_MAX_CHARS;
}

// Optional members without a value are left out and not written as null: read_score_payload
// refuses a null `replay`, and a null `featured_found` on the daily board. The name is written as
// given, untrimmed.
nlohmann::json LeaderboardProtocol::score_json(const ScorePayload& payload) {
    json body = {
        {"player_id", payload.player_id}, {"name", payload.name},         {"score", payload.score},
        {"words", payload.words},         {"duration", payload.duration},
    };
    if (payload.featured_found.has_value()) body["featured_found"] = *payload.featured_found;
    if (payload.replay.has_value()) body["replay"] = *payload.replay;
    return body;
}

std::string LeaderboardProtocol::score_body(const ScorePayload& payload) {
    return CompactJsonWriter::to_text(score_json(payload));
}

std::string LeaderboardProtocol::name_body(const NamePayload& payload) {
    return CompactJsonWriter::to_text(json{{"player_id", payload.player_id}, {"name", payload.name}});
}

std::string LeaderboardProtocol::forget_body(std::string_view player_id) {
    return CompactJsonWriter::to_text(json{{"player_id", std::string(player_id)}});
}

// `daily` decides whether `featured_found` is required; for a normal board the member is ignored
// even when it is sent. Only types are checked here, so a negative score or a name of the wrong
// length gets through to the caller.
std::optional<ScorePayload> LeaderboardProtocol::read_score_payload(std::string_view body, bool daily) {
    const json record = parse_body(body);
    if (!record.is_object()) return std::nullopt;
    const std::string* player_id = text_member(record, "player_id");
    const std::string* name = text_member(record, "name");
    const auto score = whole_member(record, "score");
    const auto words = whole_member(record, "words");
    const auto duration = whole_member(record, "duration");
    // The null tests stand before the dereferences, and the order matters for `player_id`, which
    // is read within this same condition.
    if (player_id == nullptr || !is_player_id(*player_id) || name == nullptr || !score || !words || !duration) {
        return std::nullopt;
    }
    ScorePayload payload{*player_id, trimmed_name(*name), *score, *words, *duration, std::nullopt, std::nullopt};
    if (daily) {
        const auto it = record.find("featured_found");
        if (it == record.end() || !it->is_boolean()) return std::nullopt;
        payload.featured_found = it->get<bool>();
    }
    // A missing `replay` leaves the optional empty, but one of another type refuses the whole
    // body. Whether the text is valid base64 is not examined here.
    if (const auto it = record.find("replay"); it != record.end()) {
        if (!it->is_string()) return std::nullopt;
        payload.replay = it->get<std::string>();
    }
    return payload;
}

std::optional<NamePayload> LeaderboardProtocol::read_name_payload(std::string_view body) {
    const json record = parse_body(body);
    if (!record.is_object()) return std::nullopt;
    const std::string* player_id = text_member(record, "player_id");
    const std::string* name = text_member(record, "name");
    if (player_id == nullptr || !is_player_id(*player_id) || name == nullptr) return std::nullopt;
    return NamePayload{*player_id, trimmed_name(*name)};
}

std::optional<std::string> LeaderboardProtocol::read_forget_payload(std::string_view body) {
    const json record = parse_body(body);
    if (!record.is_object()) return std::nullopt;
    const std::string* player_id = text_member(record, "player_id");
    if (player_id == nullptr || !is_player_id(*player_id)) return std::nullopt;
    return *player_id;
}

std::string LeaderboardProtocol::forget_answer() { return CompactJsonWriter::to_text(json{{"forgotten", true}}); }

std::string LeaderboardProtocol::board_answer(const std::vector<BoardEntry>& entries) {
    // Starts as an explicit array so that a board without entries is written as [] and not as
    // null. The entries keep the caller's order.
    json list = json::array();
    for (const BoardEntry& entry : entries) {
        list.push_back(
            json{{"name", entry.name}, {"score", entry.score}, {"verified", entry.verified}, {"replay", entry.replay}});
    }
    return CompactJsonWriter::to_text(json{{"entries", std::move(list)}});
}

std::string LeaderboardProtocol::score_answer(bool accepted) {
    return CompactJsonWriter::to_text(json{{"accepted", accepted}});
}

std::string LeaderboardProtocol::replay_answer(const std::string& name, int64_t score, std::string_view log_bytes) {
    // The log is arbitrary bytes while JSON strings must be UTF-8, hence the base64.
    return CompactJsonWriter::to_text(json{{"name", name}, {"score", score}, {"replay", Base64::encode(log_bytes)}});
}

std::string LeaderboardProtocol::error_answer(std::string_view error) {
    return CompactJsonWriter::to_text(json{{"error", std::string(error)}});
}

// Takes either an object with an `entries` array or a bare array. A 2xx answer of any other shape
// gives an empty board without an error; only a failed exchange sets the error text.
BoardLoad LeaderboardProtocol::read_board(const LeaderboardReply& reply) {
    if (!is_success(reply)) return BoardLoad{{}, std::string(LOAD_FAILED_TEXT)};
    json answer = parse_body(reply.body);
    json entries = json::array();
    if (answer.is_object()) {
        const auto it = answer.find("entries");
        if (it != answer.end() && it->is_array()) entries = std::move(*it);
    } else if (answer.is_array()) {
        entries = std::move(answer);
    }
    // The first entries the server sent, of scores a run can make.
    std::vector<json> sorted;
    // The limit counts entries looked at, not entries kept: if 10 of the first 100 are impossible,
    // 90 remain and the 101st is not considered in their place.
    for (size_t i = 0; i < entries.size() && static_cast<int64_t>(i) < ENTRIES_READ; ++i)
        if (is_possible_entry(entries[i])) sorted.push_back(std::move(entries[i]));
    // Highest score first; equal scores keep the server's order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const json& a, const json& b) { return entry_score(a) > entry_score(b); });
    // Cut only after sorting, so that the highest scores stay: of 70 possible entries, the 20
    // lowest are dropped.
    if (static_cast<int64_t>(sorted.size()) > BOARD_LIMIT) sorted.resize(static_cast<size_t>(BOARD_LIMIT));
    BoardLoad load;
    load.entries.reserve(sorted.size());
    for (const json& entry : sorted) {
        load.entries.push_back(BoardEntry{entry_name(entry), entry_score(entry), JsonValues::flag(entry, "verified", false),
                                          JsonValues::flag(entry, "replay", false)});
    }
    return load;
}

ScoreOutcome LeaderboardProtocol::read_score(const LeaderboardReply& reply) {
    // The answer's verdict is read whatever the status; only JSON true counts as accepted.
    const json answer = parse_body(reply.body);
    // Independent of the status, so a 500 whose body says true gives success false with accepted
    // true; callers must look at `success` first.
    const bool accepted = answer.is_object() && JsonValues::flag(answer, "accepted", false);
    return ScoreOutcome{is_success(reply), accepted};
}

// The order of the cases decides the sentence: success, then no answer, then the server's own
// words, and the fixed texts last. A 503 with a readable `error` therefore shows that sentence and
// not the general one.
NameOutcome LeaderboardProtocol::read_name(const LeaderboardReply& reply) {
    if (is_success(reply)) return NameOutcome{true, ""};
    if (!reply.transport_ok) return NameOutcome{false, std::string(NAME_UNREACHABLE_TEXT)};
    const json answer = parse_body(reply.body);
    if (answer.is_object()) {
        const std::string* error = text_member(answer, "error");
        // An empty or blank sentence would leave the player with nothing to read.
        if (error != nullptr && !JsonValues::trimmed(*error).empty()) return NameOutcome{false, *error};
    }
    // A server error without a sentence of its own says nothing of the name.
    if (reply.status >= 500) return NameOutcome{false, std::string(NAME_UNREACHABLE_TEXT)};
    // What is left is an answer outside 2xx and below 500 without a usable sentence, such as a
    // bare 400.
    return NameOutcome{false, std::string(NAME_REFUSED_TEXT)};
}

// Unlike read_name, it has one fixed text for every failure without a sentence. An empty body
// parses to a discarded value, which is not an object, and so ends at that text.
NameOutcome LeaderboardProtocol::read_forget(const LeaderboardReply& reply) {
    if (is_success(reply)) return NameOutcome{true, ""};
    const json answer = parse_body(reply.body);
    if (answer.is_object()) {
        const std::string* error = text_member(answer, "error");
        if (error != nullptr && !JsonValues::trimmed(*error).empty()) return NameOutcome{false, *error};
    }
    return NameOutcome{false, std::string(FORGET_REFUSED_TEXT)};
}

ReplayLoad LeaderboardProtocol::read_replay(const LeaderboardReply& reply) {
    ReplayLoad load;
    if (!is_success(reply)) {
        load.error = reply.transport_ok && reply.status == 404 ? REPLAY_GONE_TEXT : REPLAY_FAILED_TEXT;
        return load;
    }
    const json answer = parse_body(reply.body);
    const std::string* text = answer.is_object() ? text_member(answer, "replay") : nullptr;
    if (text == nullptr) {
        load.error = REPLAY_UNREADABLE_TEXT;
        return load;
    }
    // Four characters for every three bytes: a text past that is refused before it is decoded.
    if (static_cast<int64_t>(text->size()) > (MAX_REPLAY_BYTES + 2) / 3 * 4) {
        load.error = REPLAY_TOO_LARGE_TEXT;
        return load;
    }
    std::optional<std::string> bytes = Base64::decode(*text);
    if (!bytes || bytes->empty()) {
        load.error = REPLAY_UNREADABLE_TEXT;
        return load;
    }
    // Still needed after the length test above: 349528 characters without padding decode to 87382
    // * 3 = 262146 bytes, two more than the limit.
    if (static_cast<int64_t>(bytes->size()) > MAX_REPLAY_BYTES) {
        load.error = REPLAY_TOO_LARGE_TEXT;
        return load;
    }
    // Filled in only once every check has passed, so a result with an error carries no log, name
    // or score.
    load.log = std::move(*bytes);
    load.name = entry_name(answer);
    load.score = entry_score(answer);
    return load;
}

BoardLoad LeaderboardProtocol::board_not_configured() {
    return BoardLoad{{}, std::string(NOT_CONNECTED_TEXT)};
}

BoardLoad LeaderboardProtocol::board_not_started() {
    return BoardLoad{{}, std::string(CANNOT_CONTACT_TEXT)};
}

ScoreOutcome LeaderboardProtocol::score_not_sent() { return ScoreOutcome{false, false}; }

NameOutcome LeaderboardProtocol::name_not_sent() { return NameOutcome{false, std::string(NAME_OFFLINE_TEXT)}; }

ReplayLoad LeaderboardProtocol::replay_not_configured() { return ReplayLoad{{}, {}, 0, std::string(NOT_CONNECTED_TEXT)}; }

ReplayLoad LeaderboardProtocol::replay_not_started() { return ReplayLoad{{}, {}, 0, std::string(CANNOT_CONTACT_TEXT)}; }

// Entries that are not objects, or have no numeric score, pass because they are later read as
// score 0. The unsigned case comes first so that a huge value is compared as it is and not wrapped
// to a negative one.
bool LeaderboardProtocol::is_possible_entry(const nlohmann::json& entry) {
    if (!entry.is_object()) return true;
    const auto it = entry.find("score");
    if (it == entry.end() || !it->is_number()) return true;
    if (it->is_number_unsigned()) return it->get<uint64_t>() <= static_cast<uint64_t>(RunBounds::MAX_SCORE);
    if (it->is_number_integer()) return it->get<int64_t>() >= 0 && it->get<int64_t>() <= RunBounds::MAX_SCORE;
    const double score = it->get<double>();
    // The bound is MAX_SCORE + 1, exclusive, because entry_score drops the fraction: MAX_SCORE +
    // 0.5 is kept and reads as MAX_SCORE. On the low side -0.5 is refused, although it would
    // truncate to 0.
    return score >= 0.0 && score < static_cast<double>(RunBounds::MAX_SCORE) + 1.0;
}

std::string LeaderboardProtocol::entry_name(const nlohmann::json& entry) { return JsonValues::text(entry, "name", ""); }

int64_t LeaderboardProtocol::entry_score(const nlohmann::json& entry) { return JsonValues::whole(entry, "score", 0); }

}  // namespace glimdrop
