/*
 * Makes a bomb's random choices: targets() picks the tiles, then blasts() draws how each one
 * moves. Neither changes the board, and blasts() looks its targets up there, so it has to run
 * before they are removed. Both draw from the generator they are given, so adding, dropping or
 * reordering a draw changes what every later draw yields.
 */
#include "run/bomb_draws.h"

#include <algorithm>

namespace glimdrop {

std::vector<TileRef> BombDraws::targets(const BoardManager& board, RandomGenerator& rng) {
    std::vector<TileRef> targets;
    const auto targeted = [&targets](const TileRef& tile) {
        return std::find(targets.begin(), targets.end(), tile) != targets.end();
    };
    const auto untargeted_in = [&](int64_t column) {
        std::vector<TileRef> free_tiles;
        for (const TileRef& tile : board.columns[static_cast<size_t>(column)]) {
            if (!targeted(tile)) free_tiles.push_back(tile);
        }
        return free_tiles;
    };

    for (int64_t pick = 0; pick < TARGETS; ++pick) {
        // Heights count every tile, targeted ones included: a tall column keeps being chosen
        // until all its tiles are targeted.
        int64_t highest = 0;
        for (int64_t column = 0; column < BoardManager::COLUMN_COUNT; ++column) {
            if (!untargeted_in(column).empty()) highest = std::max(highest, board.height(column));
        }
        // No untargeted tile is left: a board of three tiles gives three targets, an empty one
        // none. Stopping here also keeps the ranges drawn below from being empty.
        if (highest == 0) break;
        std::vector<int64_t> fullest;
        // With two columns of heights 3 and 2, the first three picks all come from the taller,
        // which still counts as 3 while it has a free tile; the last two come from the other.
        for (int64_t column = 0; column < BoardManager::COLUMN_COUNT; ++column) {
            if (board.height(column) == highest && !untargeted_in(column).empty()) fullest.push_back(column);
        }
        const int64_t i = rng.randi_range(0, static_cast<int64_t>(fullest.size()) - 1);
        const std::vector<TileRef> free_tiles = untargeted_in(fullest[static_cast<size_t>(i)]);
        const int64_t j = rng.randi_range(0, static_cast<int64_t>(free_tiles.size()) - 1);
        targets.push_back(free_tiles[static_cast<size_t>(j)]);
    }
    return targets;
}

std::vector<BombBlast> BombDraws::blasts(const BoardManager& board, const std::vector<TileRef>& targets,
                                         RandomGenerator& rng) {
    std::vector<BombBlast> blasts;
    // Walking the board instead of the targets is what puts the draws in board order.
    for (const TileRef& tile : board.all_tiles()) {
        if (std::find(targets.begin(), targets.end(), tile) == targets.end()) continue;
        BombBlast blast;
        blast.tile = tile;
        for (BombBlast::Spark& spark : blast.sparks) {
            spark.x = rng.randf_range(-98.0, 98.0);
            spark.y = rng.randf_range(-115.0, 76.0);
        }
        blast.blast_x = rng.randf_range(-72.0, 72.0);
        blast.blast_y = rng.randf_range(-88.0, 42.0);
        // Compares squares, so no root is needed: a draw of (20, 20) gives 800, under 1024, and is
        // replaced. The replacement is fixed and draws nothing, which keeps the number of draws
        // per tile constant.
        if (blast.blast_x * blast.blast_x + blast.blast_y * blast.blast_y < 32.0 * 32.0) {
            blast.blast_x = 52.0;
            blast.blast_y = -68.0;
        }
        for (double& offset : blast.shake) offset = rng.randf_range(-9.0, 9.0);
        blast.rotation = rng.randf_range(-1.8, 1.8);
        blasts.push_back(blast);
    }
    return blasts;
}

}  // namespace glimdrop
