/*
 * Serialises a JSON tree by recursion, appending everything to one string. Strings take a quick
 * path when they need no escaping, integers go through to_chars, and reals are formatted by the
 * library and then weighed against a remembered spelling. That table is filled beforehand by
 * remember_real and only read while writing; without it the library's spelling stands.
 */
#include "base/compact_json_writer.h"

#include <bit>
#include <charconv>
#include <cmath>

namespace glimdrop {

namespace {

using nlohmann::json;

std::string library_text(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

void append_string(const std::string& text, std::string& out) {
    for (const char c : text) {
        // Bytes of UTF-8 beyond ASCII are caught whether char is signed (negative, so below 0x20)
        // or unsigned (above 0x7e). Nothing is appended before the whole text has passed, so
        // falling back leaves no half-written string.
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') {
            // Escapes, control characters or UTF-8: the library's escaping is the reference.
            out += library_text(json(text));
            return;
        }
    }
    out += '"';
    out += text;
    out += '"';
}

template <typename Number>
void append_number(Number number, std::string& out) {
    // The longest 64-bit integer, -9223372036854775808, takes 20 characters, so the conversion
    // can't run out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

void append_real(double number, std::string& out, const RealTexts* reals) {
    const std::string library = library_text(json(number));
    if (reals != nullptr) {
        // Matching by bits keeps 0.0 and -0.0 apart, which a comparison of values would merge. On
        // equal length the library's text is used.
        const auto found = reals->find(std::bit_cast<uint64_t>(number));
        if (found != reals->end() && found->second.size() < library.size()) {
            out += found->second;
            return;
        }
    }
    out += library;
}

}  // namespace

void CompactJsonWriter::remember_real(std::string_view text, RealTexts& reals) {
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be one finite number: "1.5x" stops early and "1e999" is out of range, so
    // neither is noted.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        return;
    }
    // try_emplace leaves an existing entry alone, so the length test decides: "100.0" and "1e2"
    // share a key and "1e2" remains, whichever came first.
    auto [it, added] = reals.try_emplace(std::bit_cast<uint64_t>(number), text);
    if (!added && text.size() < it->second.size()) {
        it->second = text;
    }
}

// Adds to the end of `out` without clearing it, which is what lets nested values share the string.
// Each level of nesting costs one level of recursion.
void CompactJsonWriter::append(const json& value, std::string& out, const RealTexts* reals) {
    switch (value.type()) {
        case json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (!first) {
                    out += ',';
                }
                first = false;
                append_string(it.key(), out);
                out += ':';
                append(it.value(), out, reals);
            }
            out += '}';
            break;
        }
        case json::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& element : value) {
                if (!first) {
                    out += ',';
                }
                first = false;
                append(element, out, reals);
            }
            out += ']';
            break;
        }
        case json::value_t::string:
            append_string(value.get_ref<const std::string&>(), out);
            break;
        case json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            break;
        case json::value_t::number_integer:
            append_number(value.get<int64_t>(), out);
            break;
        case json::value_t::number_unsigned:
            append_number(value.get<uint64_t>(), out);
            break;
        case json::value_t::null:
            out += "null";
            break;
        case json::value_t::number_float:
            append_real(value.get<double>(), out, reals);
            break;
        default:
            // Binary values and the discarded marker.
            out += library_text(value);
            break;
    }
}

std::string CompactJsonWriter::to_text(const json& value, const RealTexts* reals) {
    std::string out;
    append(value, out, reals);
    return out;
}

}  // namespace glimdrop
