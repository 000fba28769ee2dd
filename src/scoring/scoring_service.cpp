/*
 * Turns a word's tiles into points: a base for their number plus their weighted letter values,
 * times the combo and word multipliers, rounded once at the end.
 */
#include "scoring/scoring_service.h"

#include <algorithm>
#include <cmath>

#include "base/letter_values.h"

namespace glimdrop {

const std::map<std::string, int64_t> ScoringService::LETTER_VALUES = letter_values::table();

const std::map<int64_t, int64_t> ScoringService::BASE_SCORES = {
    {3, 30}, {4, 60}, {5, 120}, {6, 250}, {7, 500}, {8, 1000}, {9, 1750}, {10, 2750}, {11, 4000},
};

int64_t ScoringService::letter_value(const std::string& letter) { return letter_values::value_of(letter); }

int64_t ScoringService::base_score(int64_t tile_count) {
    // Thirteen tiles give 4000 + 2 * 1500 = 7000.
    if (tile_count > 11) return 4000 + (tile_count - 11) * 1500;
    if (tile_count == 2) return TWO_TILE_BASE;
    auto found = BASE_SCORES.find(tile_count);
    return found == BASE_SCORES.end() ? 0 : found->second;
}

int64_t ScoringService::score_word(const std::vector<TileRef>& tiles, double combo) const {
    int64_t letters = 0;
    double word_multiplier = 1.0;
    for (const TileRef& tile : tiles) {
        letters += tile->score_value;
        // The higher multiplier wins in either order; a double and a triple give 3, not 6.
        if (tile->special_type == TileType::TRIPLE_SCORE) word_multiplier = 3.0;
        if (tile->special_type == TileType::DOUBLE_SCORE) word_multiplier = std::max(word_multiplier, 2.0);
    }
    const int64_t base = base_score(static_cast<int64_t>(tiles.size()));
    // Three tiles worth 5 in all, at combo 1.25 with a double: (30 + 25) * 1.25 * 2 = 137.5,
    // scored as 138.
    const double points = static_cast<double>(base + letters * LETTER_MULTIPLIER) * combo * word_multiplier;
    return static_cast<int64_t>(std::round(points));  // halves go away from zero
}

// Combo 1 gives 1.0, 3 gives 1.5, and from 9 on it stays at 3.0.
double ScoringService::combo_multiplier(int64_t combo) const {
    return std::min(1.0 + static_cast<double>(std::max<int64_t>(combo - 1, 0)) * 0.25, 3.0);
}

}  // namespace glimdrop
