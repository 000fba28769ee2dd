#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The game's texts are UTF-8; its letters are ASCII. These are the one counter of characters
// and the one change of case that the dictionary, the rules and the save record share.
namespace glimdrop::word_text {

// Characters (code points) of a UTF-8 text: every byte that starts a character counts. A word's
// length in letters is this count of its text ("QU" adds two).
int64_t character_count(std::string_view text);
// ASCII letters a to z raised to A to Z; every other byte unchanged.
std::string upper(std::string_view text);
// ASCII letters A to Z lowered to a to z; every other byte unchanged.
std::string lower(std::string_view text);

}  // namespace glimdrop::word_text
