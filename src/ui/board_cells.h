#pragma once

#include "ui/ui_item.h"

namespace glimdrop {

// The 60 empty squares under the tiles, drawn as one cached picture: a checker of two blues,
// each square with a thin border and a soft shadow.
class BoardCells : public UiItem {
    Q_OBJECT
public:
    explicit BoardCells(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
    static void paint_cells(QPainter& painter, QSizeF board);
};

}  // namespace glimdrop
