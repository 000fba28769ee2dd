/*
 * Builds a tile whose score comes from the member `letter`, as the parameter has been moved from;
 * `letter` must stay declared before `score_value`.
 */
#include "base/tile_data.h"

#include "base/letter_values.h"

namespace glimdrop {

WordTileData::WordTileData(int64_t id, std::string letter_text, int64_t column_index, int64_t row_index,
                           bool is_falling)
    : tile_id(id),
      letter(std::move(letter_text)),
      column(column_index),
      row(row_index),
      falling(is_falling),
      score_value(letter_values::value_of(letter)) {}

}  // namespace glimdrop
