#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/tile_data.h"

namespace glimdrop {

// Six columns of stacked tiles, column 0 at the left, row 0 at the bottom. The board knows
// membership and position only; where a tile falls and what it carries is decided elsewhere.
class BoardManager {
public:
    static constexpr int64_t COLUMN_COUNT = 6;
    static constexpr int64_t ROW_COUNT = 10;
    static constexpr int64_t DANGER_ROW = 8;

    std::array<std::vector<TileRef>, COLUMN_COUNT> columns;
    int64_t next_tile_id = 1;

    int64_t height(int64_t column) const;
    // How many tiles stand on the board.
    int64_t tile_count() const;
    bool can_place(int64_t column) const;
    // The new tile on top of the column, or null when the column is full.
    TileRef place(const std::string& letter, int64_t column);
    // Takes these very tiles off the board and closes the gaps; returns the affected columns
    // in the order first met.
    std::vector<int64_t> remove_tiles(const std::vector<TileRef>& tiles);
    void collapse_columns(const std::vector<int64_t>& column_numbers);
    // Column 0 bottom to top, then column 1, and so on.
    std::vector<TileRef> all_tiles() const;
    bool is_empty() const;
    void clear();

    // True when this very tile stands in its column.
    bool contains(const TileRef& tile) const;
    // The tile with this id on the board, or null.
    TileRef tile_by_id(int64_t tile_id) const;

    // The tile itself, to change, for whoever holds this board (not a const view of it): the
    // run, its kinds, selection, fall and sparks; a RunSetup's board, for a chosen moment.
    WordTileData& edit(const TileRef& tile);
};

}  // namespace glimdrop
