/*
 * Gathers what a word's special tiles do into one record, changing neither the board nor the
 * tiles.
 */
#include "run/word_powers.h"

#include <algorithm>

namespace glimdrop {

WordPowers WordPowers::scan(const BoardManager& board, const std::vector<TileRef>& word_tiles) {
    WordPowers powers;
    const auto in_word = [&word_tiles](const TileRef& tile) {
        return std::find(word_tiles.begin(), word_tiles.end(), tile) != word_tiles.end();
    };
    for (const TileRef& tile : word_tiles) {
        switch (tile->special_type) {
            // Both kinds raise the same flag; how much they multiply is settled in
            // ScoringService::score_word.
            case TileType::DOUBLE_SCORE:
            case TileType::TRIPLE_SCORE:
                powers.multiplier = true;
                break;
            case TileType::BOMB:
                powers.bomb = true;
                ++powers.bomb_count;
                break;
            case TileType::FREEZE:
                powers.freeze = true;
                ++powers.freeze_count;
                break;
            case TileType::COLUMN_CLEAR: {
                powers.column_clear = true;
                // Leaves the switch, not the loop: the power still counts, but this tile adds no
                // targets.
                if (tile->column < 0 || tile->column >= BoardManager::COLUMN_COUNT) break;
                for (const TileRef& other : board.columns[static_cast<size_t>(tile->column)]) {
                    // Two column-clear tiles can share a column. If both are in the word and the
                    // column holds six tiles, the other four are listed once, not twice.
                    const bool taken = std::find(powers.column_targets.begin(), powers.column_targets.end(), other) !=
                                       powers.column_targets.end();
                    if (!in_word(other) && !taken) powers.column_targets.push_back(other);
                }
                break;
            }
            default:
                break;
        }
    }
    return powers;
}

}  // namespace glimdrop
