#pragma once

#include "run/board_manager.h"

namespace glimdrop {

// Which tile a key at the desktop means. A letter key means a settled, unselected tile that
// carries that letter (Q means a QU tile): a power tile before a plain one, otherwise the first
// in the board's order. A word spark is never picked by its letter, since tapping one plays it
// instead of selecting it; it has a key of its own. Null: no tile answers the key.
class KeyboardSelection {
public:
    // `letter` is A-Z in either case; anything else finds nothing.
    static TileRef tile_for_letter(const BoardManager& board, char letter);
    // The first settled word spark in the board's order.
    static TileRef word_spark_tile(const BoardManager& board);
};

}  // namespace glimdrop
