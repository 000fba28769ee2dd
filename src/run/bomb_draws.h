#pragma once

#include <cstdint>
#include <vector>

#include "base/random_generator.h"
#include "run/bomb_blast.h"
#include "run/board_manager.h"

namespace glimdrop {

// A bomb's two sets of draws from the run's random source: which tiles it takes, and how each
// of them flies.
class BombDraws {
public:
    // Tiles that a bomb blasts at most.
    static constexpr int64_t TARGETS = 5;

    // Up to TARGETS tiles, each from one of the fullest columns that still holds an untargeted
    // tile (two draws a target: the column, then the tile).
    static std::vector<TileRef> targets(const BoardManager& board, RandomGenerator& rng);
    // The blast of each target, in board order (not in the order they were picked): 17 draws
    // a target.
    static std::vector<BombBlast> blasts(const BoardManager& board, const std::vector<TileRef>& targets,
                                         RandomGenerator& rng);
};

}  // namespace glimdrop
