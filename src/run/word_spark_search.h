#pragma once

#include <string>
#include <vector>

#include "run/board_manager.h"

namespace glimdrop {

// The word spark's search: the first candidate word that the board's tiles can spell.
class WordSparkSearch {
public:
    // Five-letter words drawn for one search, all before the first is tried.
    static constexpr int64_t CANDIDATES = 450;

    // The tiles of the first candidate (in order) that the board spells, each letter taking the
    // first free tile of that letter in board order, "QU" one tile; empty when none does.
    // Draws nothing.
    static std::vector<TileRef> match(const BoardManager& board, const std::vector<std::string>& candidates);
};

}  // namespace glimdrop
