#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "run/board_manager.h"

namespace glimdrop {

// Where the squares of the board lie in a board panel of a given size. The grid hangs from the
// panel's bottom-left corner with a 7-unit gap around every square; the smaller of the two
// fits decides the tile size, so spare width stays at the right or spare height at the top.
class BoardGeometry {
public:
    static constexpr double GAP = 7.0;
    // A panel narrower than this has not been laid out yet.
    static constexpr double MIN_LAID_OUT_WIDTH = 10.0;

    explicit BoardGeometry(QSizeF panel);

    double tile_size() const { return tile_; }
    QRectF square(int64_t column, int64_t row) const;
    // Left and top edges inside, right and bottom edges outside.
    static bool holds(const QRectF& square, QPointF point);

    // The first tile in the board's order whose square holds `point` (panel coordinates),
    // skipping falling tiles; null for a gap, an empty square or an unlaid panel.
    TileRef hit(const BoardManager& board, QPointF point) const;

private:
    QSizeF panel_;
    double tile_;
};

}  // namespace glimdrop
