#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace glimdrop {

// One letter tile. Tiles are shared between the board, the selection and the views;
// two tiles are the same tile only when they are the same object. A TileRef reads a tile
// only: the board that holds it changes it (BoardManager::edit), and only whoever holds that
// board, not a const view of it, can.
class WordTileData {
public:
    enum class TileType : int {
        NORMAL = 0,
        WILDCARD = 1,  // declared only: no rule deals or treats it; the tile view draws it
        DOUBLE_SCORE = 2,
        TRIPLE_SCORE = 3,
        FREEZE = 4,
        BOMB = 5,
        WORD_SPARK = 6,
        COLUMN_CLEAR = 7,
    };

    explicit WordTileData(int64_t id = 0, std::string letter = "", int64_t column = 0, int64_t row = 0,
                          bool falling = false);

    int64_t tile_id = 0;
    std::string letter;
    int64_t column = 0;
    int64_t row = 0;
    bool selected = false;
    bool falling = false;
    TileType special_type = TileType::NORMAL;
    int64_t score_value = 1;
};

using TileType = WordTileData::TileType;
using TileRef = std::shared_ptr<const WordTileData>;
using TileList = std::vector<TileRef>;

}  // namespace glimdrop
