/*
 * Builds a tile from its identity, letter, position and falling state, and derives its score from
 * the letter.
 */
#include "game/tile_data.h"

#include "scoring/scoring_service.h"

namespace glimdrop {

// The score reads the member letter, because the parameter has been moved from; letter must
// therefore be declared before score_value.
WordTileData::WordTileData(int64_t id, std::string letter_text, int64_t column_index, int64_t row_index,
                           bool is_falling)
    : tile_id(id),
      letter(std::move(letter_text)),
      column(column_index),
      row(row_index),
      falling(is_falling),
      score_value(ScoringService::letter_value(letter)) {}

}  // namespace glimdrop
