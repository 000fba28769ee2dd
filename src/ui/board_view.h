#pragma once

#include <QAbstractAnimation>
#include <QPointer>
#include <map>
#include <vector>

#include "run/board_manager.h"
#include "ui/board_geometry.h"
#include "ui/panel.h"

class QAbstractAnimation;

namespace glimdrop {

class TileView;

// The board panel: its look by level, the cells (a checker of two blues, each square with a
// thin border and a soft shadow), one tile view per tile, and the layers its effects play in. Every redraw starts from
// nothing: cells, tile views and any effect still playing go, and new ones are made for the board as it is.
//
// Effects draw in layers above the whole screen's rows (a layered effect stays above an
// unlayered overlay), so each layer is a plain item placed over the board at the screen's top
// level; its coordinates are the board's own.
class BoardView : public Panel {
    Q_OBJECT
public:
    static constexpr double DROP_TIME = 0.3;

    explicit BoardView(QGraphicsItem* parent = nullptr);
    ~BoardView() override;

    // Band 0, 1 or 2 of a level: the look changes every three levels and comes round again.
    static int band(int64_t level);
    static StyleBox theme_look(int64_t level, bool aurora);
    void apply_theme(int64_t level, bool aurora);

    BoardGeometry geometry() const { return BoardGeometry(size()); }
    // Discards everything on the board and draws `board`; the tile with `falling_id` drops in
    // from one tile above the board.
    void redraw(const BoardManager& board, int64_t falling_id);

    // The tile views of the last redraw, in the board's order.
    std::vector<TileView*> tile_views() const;
    TileView* view_for(const TileRef& tile) const;
    QAbstractAnimation* drop_animation() const { return drop_; }

    // The layer `layer` over the board, made when first asked for.
    UiItem* effect_layer(int layer);
    // The panel and its 60 empty squares are one cached picture.
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
    static void paint_cells(QPainter& painter, QSizeF board);

    // Everything in the effect layers.
    std::vector<QGraphicsItem*> effects() const;
    void clear_effects();

protected:
    void on_resized() override;

private:
    void place_layers();
    std::vector<QPointer<TileView>> views_;
    std::map<int, QPointer<UiItem>> layers_;
    QPointer<QAbstractAnimation> drop_;
};

}  // namespace glimdrop
