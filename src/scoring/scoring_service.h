#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/tile_data.h"

namespace glimdrop {

// What every letter is worth and what an accepted word scores. Stateless.
class ScoringService {
public:
    // The letter table (base/letter_values.h): the 26 letters and the two-letter "QU" tile.
    static const std::map<std::string, int64_t> LETTER_VALUES;
    // Base points by the number of tiles in a word, 3 to 11; beyond 11 each tile adds 1500.
    static const std::map<int64_t, int64_t> BASE_SCORES;
    // A two-tile word (a "QU" tile and one other letter, such as QU+A) takes half the
    // three-tile base: positive, and below every longer word.
    static constexpr int64_t TWO_TILE_BASE = 15;
    static constexpr int64_t LETTER_MULTIPLIER = 5;

    // The value of a tile's letter text; 1 for a text the table doesn't hold.
    static int64_t letter_value(const std::string& letter);
    static int64_t base_score(int64_t tile_count);

    int64_t score_word(const std::vector<TileRef>& tiles, double combo_multiplier) const;
    double combo_multiplier(int64_t combo) const;
};

}  // namespace glimdrop
