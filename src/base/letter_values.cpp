/*
 * Reads a tile's worth from one map that is built on the first call and shared afterwards. The
 * keys are upper case, so "Q" gives 10 while "q" misses and gives 1.
 */
#include "base/letter_values.h"

namespace glimdrop::letter_values {

const std::map<std::string, int64_t>& table() {
    static const std::map<std::string, int64_t> values = {
        {"A", 1}, {"E", 1}, {"I", 1}, {"L", 1}, {"N", 1}, {"O", 1}, {"R", 1},  {"S", 1},   {"T", 1},
        {"U", 1}, {"D", 2}, {"G", 2}, {"B", 3}, {"C", 3}, {"M", 3}, {"P", 3},  {"F", 4},   {"H", 4},
        {"V", 4}, {"W", 4}, {"Y", 4}, {"K", 5}, {"J", 8}, {"X", 8}, {"Q", 10}, {"QU", 10}, {"Z", 10},
    };
    return values;
}

int64_t value_of(const std::string& letter) {
    const auto& values = table();
    auto found = values.find(letter);
    return found == values.end() ? 1 : found->second;
}

}  // namespace glimdrop::letter_values
