#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace glimdrop {

// Tolerant readers and text helpers for JSON from outside: the save record and the
// leaderboard's answers. The JSON reader may hand back a whole number as an integer or as a
// real (600 or 600.0), a key may be missing from a nested record, and an old or hand-edited
// file may hold anything at all: every reader here takes a default and never throws.
class JsonValues {
public:
    // A whole number: an integer as it is, a real truncated toward zero (clamped to the
    // 64-bit range), anything else the default.
    static int64_t whole(const nlohmann::json& value, int64_t fallback);
    // The whole number under `key` of `record`; the default when `record` is not a record
    // or the key is missing.
    static int64_t whole(const nlohmann::json& record, std::string_view key, int64_t fallback);

    static std::string text(const nlohmann::json& value, const std::string& fallback);
    static std::string text(const nlohmann::json& record, std::string_view key, const std::string& fallback);

    // A truth value: true and false as they are, anything else the default.
    static bool flag(const nlohmann::json& value, bool fallback);
    static bool flag(const nlohmann::json& record, std::string_view key, bool fallback);

    // a + b, held at the ends of the 64-bit range instead of overflowing.
    static int64_t sum(int64_t a, int64_t b);

    // The first `count` characters of a UTF-8 text, never splitting a character.
    static std::string first_chars(std::string_view text, int64_t count);
    // Surrounding ASCII whitespace (space, tab, line breaks, form feed, vertical tab) removed.
    static std::string trimmed(std::string_view text);
};

}  // namespace glimdrop
