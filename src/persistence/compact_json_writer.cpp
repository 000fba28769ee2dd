/*
 * Walks a JSON value recursively and appends its text to one output string, so nested values need
 * no strings of their own. `append` writes punctuation, integers and plain strings itself and
 * hands the rest to `library_text`, whose settings therefore decide how escapes, broken UTF-8 and
 * reals look.
 */
#include "persistence/compact_json_writer.h"

#include <charconv>

namespace glimdrop {

namespace {

using nlohmann::json;

std::string library_text(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

void append_string(const std::string& text, std::string& out) {
    for (const char c : text) {
        // Bytes of UTF-8 sequences are caught whether char is signed (negative, so below 0x20) or
        // unsigned (above 0x7e). Nothing has been appended yet at this point, so the library can
        // write the whole text, quotes included.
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
    // The longest 64-bit integers take 20 characters, such as -9223372036854775808, so the
    // conversion cannot run out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

}  // namespace

void CompactJsonWriter::append(const json& value, std::string& out) {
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
                append(it.value(), out);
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
                append(element, out);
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
            // Unsigned values need their own case: read as int64_t, 18446744073709551615 would
            // come out as -1.
            append_number(value.get<uint64_t>(), out);
            break;
        case json::value_t::null:
            out += "null";
            break;
        default:
            // Reals (their shortest round-trip form), binary values and the discarded marker.
            out += library_text(value);
            break;
    }
}

std::string CompactJsonWriter::to_text(const json& value) {
    std::string out;
    append(value, out);
    return out;
}

}  // namespace glimdrop
