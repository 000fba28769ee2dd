#pragma once

#include <cstdint>
#include <map>
#include <string>

// What each letter tile is worth: the 26 letters and the two-letter "QU" tile. A tile takes its
// value when it is made; scoring adds the values of a word's tiles.
namespace glimdrop::letter_values {

const std::map<std::string, int64_t>& table();
// The value of a tile's letter text; 1 for a text the table doesn't hold.
int64_t value_of(const std::string& letter);

}  // namespace glimdrop::letter_values
