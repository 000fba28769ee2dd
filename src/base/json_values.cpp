/*
 * Reads typed values out of JSON whose shape can't be relied on, and offers a few helpers for
 * integers and text. Each reader has a form for a value and a form for a key in a record; the
 * keyed form finds the member, then leaves the type check to the other. A missing key and a wrong
 * type thus end in the same fallback.
 */
#include "base/json_values.h"

#include <cmath>
#include <limits>

namespace glimdrop {

namespace {

// The pointer leads into `record` and lasts only as long as that member does. A key holding JSON
// null is still found; the typed reader then rejects it.
const nlohmann::json* member(const nlohmann::json& record, std::string_view key) {
    if (!record.is_object()) {
        return nullptr;
    }
    auto it = record.find(key);
    return it == record.end() ? nullptr : &*it;
}

}  // namespace

int64_t JsonValues::whole(const nlohmann::json& value, int64_t fallback) {
    // The library counts unsigned numbers as integers too, so they are excluded here and clamped
    // below.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        return value.get<int64_t>();
    }
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        constexpr auto top = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        return u > top ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(u);
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isnan(d)) {
            return fallback;
        }
        // 2^63 is exactly representable; anything at or past it is out of range.
        constexpr double limit = 9223372036854775808.0;
        if (d >= limit) {
            return std::numeric_limits<int64_t>::max();
        }
        // Strictly less, because -2^63 itself fits. With both ends and NaN handled, the cast is
        // always in range: -2.7 becomes -2.
        if (d < -limit) {
            return std::numeric_limits<int64_t>::min();
        }
        return static_cast<int64_t>(std::trunc(d));
    }
    return fallback;
}

int64_t JsonValues::whole(const nlohmann::json& record, std::string_view key, int64_t fallback) {
    const auto* value = member(record, key);
    return value ? whole(*value, fallback) : fallback;
}

std::string JsonValues::text(const nlohmann::json& value, const std::string& fallback) {
    return value.is_string() ? value.get_ref<const std::string&>() : fallback;
}

std::string JsonValues::text(const nlohmann::json& record, std::string_view key, const std::string& fallback) {
    const auto* value = member(record, key);
    return value ? text(*value, fallback) : fallback;
}

bool JsonValues::flag(const nlohmann::json& value, bool fallback) {
    return value.is_boolean() ? value.get<bool>() : fallback;
}

bool JsonValues::flag(const nlohmann::json& record, std::string_view key, bool fallback) {
    const auto* value = member(record, key);
    return value ? flag(*value, fallback) : fallback;
}

int64_t JsonValues::sum(int64_t a, int64_t b) {
    int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result)) {
        // A sum overflows only when both numbers have the same sign, so the sign of b alone tells
        // which end was passed.
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return result;
}

std::string JsonValues::first_chars(std::string_view text, int64_t count) {
    if (count <= 0) {
        return {};
    }
    int64_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue a character; any other starts one. For "aéb" and a
        // count of 2, the third start is at byte 3, so the first three bytes are returned.
        // Characters here are code points, so a combining accent counts separately.
        if ((byte & 0xC0) != 0x80) {
            if (seen == count) {
                return std::string(text.substr(0, i));
            }
            ++seen;
        }
    }
    return std::string(text);
}

std::string JsonValues::trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(space);
    // Both positions are inclusive, hence the + 1: " ab " has first 1 and last 2, a length of 2.
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace glimdrop
