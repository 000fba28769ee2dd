#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/tile_data.h"

namespace glimdrop {

// The power tiles that a new tile's kind roll deals: one row each, in the order of the roll.
// A new power tile is a row here, its effect in the run's word resolution, its look in the tile
// view, and its test.
struct PowerTile {
    TileType kind = TileType::NORMAL;
    // The level from which the roll deals it; below it, its stretch of the roll falls to the
    // next kind that is dealt.
    int64_t unlock_level = 1;
    // Its stretch of the kind roll (a real in [0, 1)); the stretches follow one another.
    double chance = 0.0;
    // The level burst's second line when its level is reached ("" when it comes with the first).
    std::string_view name;
    // The pictograph on the tile.
    std::string_view badge;
    // What it does to the word that holds it.
    std::string_view effect;
};

inline constexpr std::array<PowerTile, 5> POWER_TILES = {{
    {TileType::FREEZE, 2, 0.04, "❄ FREEZE TILE", "❄", "no new tile falls for 3 seconds"},
    {TileType::COLUMN_CLEAR, 4, 0.03, "✖ COLUMN CLEAR", "✖", "clears the rest of its column"},
    {TileType::BOMB, 3, 0.035, "💣 BOMB TILE", "💣", "blasts up to five tiles from the tallest columns"},
    {TileType::TRIPLE_SCORE, 5, 0.025, "✦ TRIPLE WORD", "✦", "triples the word"},
    {TileType::DOUBLE_SCORE, 1, 0.08, "", "★", "doubles the word"},
}};

// The row of a power tile's kind; null for a kind the roll never deals.
inline const PowerTile* power_tile(TileType kind) {
    for (const PowerTile& row : POWER_TILES) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

}  // namespace glimdrop
