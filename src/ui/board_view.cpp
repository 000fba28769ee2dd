/*
 * Draws the board panel with its cells and manages two sets of items: tile views, which are its
 * children, and effect layers, which normally hang higher up in the item tree. redraw() throws
 * away the views and the layers' contents and builds new views from the board's columns. Both sets
 * are held through QPointer, so an item deleted elsewhere reads as null and is skipped. Effects
 * ask effect_layer() for a parent and work in board coordinates, which place_layers() keeps true
 * by laying each layer over the board.
 */
#include "ui/board_view.h"

#include <QPropertyAnimation>

#include <QPainter>

#include "ui/palette.h"
#include "ui/render_cache.h"
#include "ui/tile_view.h"
#include "ui/tween.h"

namespace glimdrop {

BoardView::BoardView(QGraphicsItem* parent) : Panel(theme_look(1, false), Direction::VERTICAL, parent) {}

// Layers usually have a parent other than the board, so they would outlive it if not deleted here.
// Those already gone with the scene are null.
BoardView::~BoardView() {
    for (auto& [layer, item] : layers_)
        if (item) delete item.data();
}

// Levels 1 to 3 give 0, 4 to 6 give 1, 7 to 9 give 2, and level 10 starts again at 0.
int BoardView::band(int64_t level) { return int(((level - 1) / 3) % 3); }

StyleBox BoardView::theme_look(int64_t level, bool aurora) {
    struct Theme {
        QColor fill, border;
    };
    static const Theme bands[3] = {
        {Palette::rgba(0.04, 0.1, 0.2, 0.65), Palette::rgba(0.3, 0.6, 0.88, 0.6)},
        {Palette::rgba(0.13, 0.06, 0.25, 0.68), Palette::rgba(0.67, 0.42, 0.96, 0.68)},
        {Palette::rgba(0.03, 0.18, 0.22, 0.7), Palette::rgba(0.22, 0.88, 0.82, 0.72)},
    };
    static const Theme aurora_theme{Palette::rgba(0.05, 0.19, 0.26, 0.76), Palette::rgba(0.28, 0.96, 0.78, 0.86)};
    // A level of -2 or lower can give a negative band; the clamp keeps the index inside the array.
    const Theme& t = aurora ? aurora_theme : bands[std::max(0, band(level))];
    StyleBox look;
    look.fill = t.fill;
    look.radius = 22;
    look.with_border(2, t.border);
    return look;
}

void BoardView::apply_theme(int64_t level, bool aurora) { set_style(theme_look(level, aurora)); }

void BoardView::on_resized() {
    Panel::on_resized();
    place_layers();
}

void BoardView::place_layers() {
    for (auto& [layer, item] : layers_) {
        if (!item) continue;
        // The board's origin is converted into the parent's coordinates, so a point means the same
        // in the layer as on the board. This runs on a resize, a redraw and the making of a layer,
        // which is when layers follow a moved board.
        item->setPos(item->parentItem() ? mapToItem(item->parentItem(), QPointF(0, 0)) : scenePos());
        item->set_size(size());
    }
}

UiItem* BoardView::effect_layer(int layer) {
    auto found = layers_.find(layer);
    if (found != layers_.end() && found->second) return found->second.data();
    // The screen's top level: the outermost kit element above the board.
    QGraphicsItem* top = this;
    while (top->parentItem() && top->parentItem()->parentItem()) top = top->parentItem();
    QGraphicsItem* host = top == this ? parentItem() : top->parentItem();
    auto* item = new UiItem(host ? host : this);
    item->setZValue(host ? layer : layer);
    // Stored before place_layers() runs, since that call positions what the map holds.
    layers_[layer] = item;
    place_layers();
    return item;
}

QRectF BoardView::boundingRect() const { return Panel::boundingRect().adjusted(-4, -4, 4, 8); }

void BoardView::paint_cells(QPainter& painter, QSizeF board) {
    const BoardGeometry geometry(board);
    if (geometry.tile_size() <= 0) return;
    for (int64_t r = 0; r < BoardManager::ROW_COUNT; ++r) {
        for (int64_t c = 0; c < BoardManager::COLUMN_COUNT; ++c) {
            StyleBox cell;
            cell.radius = 14;
            cell.fill = (r + c) % 2 == 0 ? Palette::rgba(0.06, 0.16, 0.3, 0.62) : Palette::rgba(0.1, 0.23, 0.4, 0.54);
            cell.with_border(2, Palette::rgba(0.38, 0.67, 0.96, 0.38));
            cell.with_shadow(Palette::rgba(0.0, 0.02, 0.08, 0.56), 3, QPointF(0, 2));
            cell.paint(painter, geometry.square(c, r));
        }
    }
}

void BoardView::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF box(QPointF(0, 0), size());
    if (box.isEmpty()) return;
    const StyleBox look = style();
    // The look is part of the key, so a change of theme asks for a different picture. The lambda
    // works on copies of the look and the box.
    RenderCache::draw(painter, this, QStringLiteral("board:") + look.key(), boundingRect(), [look, box](QPainter& p) {
        look.paint(p, box);
        paint_cells(p, box.size());
    });
}

std::vector<QGraphicsItem*> BoardView::effects() const {
    std::vector<QGraphicsItem*> out;
    for (const auto& [layer, item] : layers_)
        if (item)
            for (QGraphicsItem* child : item->childItems())
                if (child->isVisible()) out.push_back(child);
    return out;
}

void BoardView::clear_effects() {
    for (auto& [layer, item] : layers_) {
        if (!item) continue;
        // Deleting a child takes it out of the layer's own list, so the loop walks a copy. The
        // layers themselves stay for later effects.
        const auto children = item->childItems();
        for (QGraphicsItem* child : children) delete child;
    }
}

std::vector<TileView*> BoardView::tile_views() const {
    std::vector<TileView*> out;
    for (const auto& v : views_)
        if (v) out.push_back(v.data());
    return out;
}

TileView* BoardView::view_for(const TileRef& tile) const {
    for (const auto& v : views_)
        if (v && v->tile() == tile) return v.data();
    return nullptr;
}

void BoardView::redraw(const BoardManager& board, int64_t falling_id) {
    // Deleting a view also ends what hangs on it, such as its drop and its blast movement. This
    // comes before clear(), which would otherwise lose the pointers while the items lived on as
    // children.
    for (auto& v : views_)
        if (v) delete v.data();
    views_.clear();
    clear_effects();
    place_layers();
    update();

    const BoardGeometry grid = geometry();
    for (int64_t c = 0; c < BoardManager::COLUMN_COUNT; ++c) {
        const auto& stack = board.columns[size_t(c)];
        for (size_t r = 0; r < stack.size(); ++r) {
            auto* view = new TileView(this);
            view->setup(stack[r]);
            const QRectF square = grid.square(c, int64_t(r));
            view->set_geometry(square);
            views_.emplace_back(view);
            if (stack[r]->tile_id == falling_id) {
                // The drop starts one tile height above the panel's top edge and ends at the
                // square set above.
                auto* drop = Tween::step(view, "y", -grid.tile_size(), square.y(), DROP_TIME, QEasingCurve::InQuad);
                // Owned by the view, the drop dies with it at the next redraw, and drop_ turns
                // null by itself.
                drop->setParent(view);
                // Moved up before the start, so the tile is not seen in its final square first.
                view->setY(-grid.tile_size());
                drop->start();
                drop_ = drop;
            }
        }
    }
}

}  // namespace glimdrop
