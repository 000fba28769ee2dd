/*
 * Works byte by byte with no locale and no check that the text is valid UTF-8; the case changes
 * return a copy of the same length.
 */
#include "base/word_text.h"

namespace glimdrop::word_text {

int64_t character_count(std::string_view text) {
    int64_t count = 0;
    for (const unsigned char byte : text) {
        // "é" is C3 A9: C3 counts, while A9 masks to 80 and doesn't.
        if ((byte & 0xC0) != 0x80) ++count;  // continuation bytes (10xxxxxx) belong to the one before
    }
    return count;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace glimdrop::word_text
