/*
 * Draws the board's empty squares as one picture handed to the render cache. BoardGeometry
 * supplies each square's place, so the cells line up with whatever else uses the same geometry and
 * panel size.
 */
#include "ui/board_cells.h"

#include <QPainter>

#include "ui/board_geometry.h"
#include "ui/palette.h"
#include "ui/render_cache.h"
#include "ui/style_box.h"

namespace glimdrop {

BoardCells::BoardCells(QGraphicsItem* parent) : UiItem(parent) {}

// Qt expects an item to paint nothing outside this rectangle, and paint() gives the same one to
// the cache.
QRectF BoardCells::boundingRect() const { return UiItem::boundingRect().adjusted(-4, -4, 4, 8); }

void BoardCells::paint_cells(QPainter& painter, QSizeF board) {
    const BoardGeometry geometry(board);
    // A panel smaller than its gaps, such as one of size zero, gives a negative tile size and
    // draws nothing.
    if (geometry.tile_size() <= 0) return;
    for (int64_t r = 0; r < BoardManager::ROW_COUNT; ++r) {
        for (int64_t c = 0; c < BoardManager::COLUMN_COUNT; ++c) {
            StyleBox cell;
            cell.radius = 14;
            // Squares that share an edge differ by one in r + c, so they get different blues.
            cell.fill = (r + c) % 2 == 0 ? Palette::rgba(0.06, 0.16, 0.3, 0.62) : Palette::rgba(0.1, 0.23, 0.4, 0.54);
            cell.with_border(2, Palette::rgba(0.38, 0.67, 0.96, 0.38));
            cell.with_shadow(Palette::rgba(0.0, 0.02, 0.08, 0.56), 3, QPointF(0, 2));
            cell.paint(painter, geometry.square(c, r));
        }
    }
}

void BoardCells::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QSizeF board = size();
    RenderCache::draw(painter, this, QStringLiteral("cells"), boundingRect(), [board](QPainter& p) { paint_cells(p, board); });
}

}  // namespace glimdrop
