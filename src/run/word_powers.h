#pragma once

#include <cstdint>
#include <vector>

#include "run/board_manager.h"

namespace glimdrop {

// The powers that an accepted word's tiles hold, found before the word leaves the board.
struct WordPowers {
    bool multiplier = false;
    bool bomb = false;
    int64_t bomb_count = 0;
    bool freeze = false;
    int64_t freeze_count = 0;
    bool column_clear = false;
    // Every other tile of each column-clear tile's column, collected while the word's own
    // tiles still stand there; each once.
    std::vector<TileRef> column_targets;
    bool any_power() const { return multiplier || bomb || freeze || column_clear; }

    static WordPowers scan(const BoardManager& board, const std::vector<TileRef>& word_tiles);
};

}  // namespace glimdrop
