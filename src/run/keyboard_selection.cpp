/*
 * Finds the tile a key stands for by scanning the board column by column, each from the bottom up.
 * It changes nothing, so selecting or playing the tile is left to the caller.
 */
#include "run/keyboard_selection.h"

namespace glimdrop {

namespace {

// Defined by exclusion: a value added to TileType counts as a power tile unless it is named here.
bool is_power(TileType type) { return type != TileType::NORMAL && type != TileType::WORD_SPARK; }

}  // namespace

TileRef KeyboardSelection::tile_for_letter(const BoardManager& board, char letter) {
    if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return nullptr;
    const std::string wanted = letter == 'Q' ? std::string("QU") : std::string(1, letter);

    TileRef first_plain;
    for (const TileRef& tile : board.all_tiles()) {
        if (tile->falling || tile->selected || tile->special_type == TileType::WORD_SPARK) continue;
        if (tile->letter != wanted) continue;
        if (is_power(tile->special_type)) return tile;
        // Remembered, not returned, because a power tile with the same letter may still follow.
        if (!first_plain) first_plain = tile;
    }
    return first_plain;
}

TileRef KeyboardSelection::word_spark_tile(const BoardManager& board) {
    for (const TileRef& tile : board.all_tiles()) {
        if (!tile->falling && tile->special_type == TileType::WORD_SPARK) return tile;
    }
    return nullptr;
}

}  // namespace glimdrop
