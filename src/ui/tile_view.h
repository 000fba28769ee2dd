#pragma once

#include <QColor>
#include <QVector4D>

#include "base/tile_data.h"
#include "ui/ui_item.h"

namespace glimdrop {

// One tile on the board: the letter on a rounded face whose colours tell a vowel from a
// consonant, a selected tile from an unselected one and one power kind from another, with a
// sheen, a corner badge for power tiles and a tick when selected. The look is taken from the
// tile once, at `setup`; it never reacts to the pointer. Its tint multiplies every colour.
class TileView : public UiItem {
    Q_OBJECT
    Q_PROPERTY(QVector4D tint READ tint WRITE set_tint)
public:
    struct Look {
        QString text;
        double text_size = 43;
        QColor fill;
        QColor accent;  // the border
        QString badge;  // empty: none
        QColor badge_color;
        bool tick = false;
        QString tooltip;
    };

    explicit TileView(QGraphicsItem* parent = nullptr);

    void setup(const TileRef& data);
    const TileRef& tile() const { return tile_; }
    const Look& look() const { return look_; }
    // The look a tile gets from its fields now.
    static Look look_for(const WordTileData& tile);

    QVector4D tint() const { return tint_; }
    void set_tint(QVector4D tint);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
    // Draws a face of `size` units, for the view and for tools.
    static void paint_face(QPainter& painter, const Look& look, double size);

private:
    TileRef tile_;
    Look look_;
    QVector4D tint_{1, 1, 1, 1};
};

}  // namespace glimdrop
