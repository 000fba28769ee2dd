#pragma once

#include <cstdint>

#include <unicode/unistr.h>

namespace glimdrop {

// What a display name may hold, character by character, before it is compared with the others:
// nothing that draws nothing or hides (control, format and default-ignorable characters, blank
// look-alikes of a space, unassigned code points), at most two combining marks on one letter, letters of one script as
// one language writes them, and 2 to 20 characters as a reader counts them (grapheme clusters).
class NameRules {
public:
    static constexpr int32_t MIN_LENGTH = 2;
    static constexpr int32_t MAX_LENGTH = 20;
    static constexpr int MAX_MARKS = 2;

    // The sentence for the player when the trimmed name breaks a rule, else nullptr.
    static const char* refusal(const icu::UnicodeString& trimmed);

    // What a reader counts as characters: one emoji, one letter with its accents.
    static int32_t visible_length(const icu::UnicodeString& text);
};

}  // namespace glimdrop
