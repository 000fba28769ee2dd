/*
 * Converts between board columns and rows and panel coordinates. The constructor settles one tile
 * size from the panel, square() places a cell with it, and hit() searches those same squares for a
 * point, so drawing and touch agree.
 */
#include "ui/board_geometry.h"

#include <algorithm>

namespace glimdrop {

BoardGeometry::BoardGeometry(QSizeF panel) : panel_(panel) {
    const double columns = double(BoardManager::COLUMN_COUNT), rows = double(BoardManager::ROW_COUNT);
    // n squares need n + 1 gaps. Four columns in a width of 235, for example, leave 235 - 5 * 7 =
    // 200, or 50 each.
    tile_ = std::min((panel.width() - GAP * (columns + 1)) / columns, (panel.height() - GAP * (rows + 1)) / rows);
}

QRectF BoardGeometry::square(int64_t column, int64_t row) const {
    const double x = GAP + double(column) * (tile_ + GAP);
    // Row 0 is the lowest. In a panel 500 high with 50-unit tiles its top is 443, and row 1's is
    // 57 higher at 386.
    const double y = panel_.height() - GAP - double(row + 1) * tile_ - double(row) * GAP;
    return QRectF(x, y, tile_, tile_);
}

bool BoardGeometry::holds(const QRectF& square, QPointF point) {
    return point.x() >= square.left() && point.x() < square.right() && point.y() >= square.top() &&
           point.y() < square.bottom();
}

TileRef BoardGeometry::hit(const BoardManager& board, QPointF point) const {
    if (panel_.width() < MIN_LAID_OUT_WIDTH || tile_ <= 0.0) return nullptr;
    for (int64_t c = 0; c < BoardManager::COLUMN_COUNT; ++c) {
        const auto& stack = board.columns[size_t(c)];
        for (size_t r = 0; r < stack.size(); ++r) {
            // The index within the stack is the row, counted from the bottom.
            const TileRef& tile = stack[r];
            if (!tile || tile->falling) continue;
            if (holds(square(c, int64_t(r)), point)) return tile;
        }
    }
    return nullptr;
}

}  // namespace glimdrop
