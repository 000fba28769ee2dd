#pragma once

#include <QColor>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace glimdrop {

// The rounded style every panel, card, button look and the board are made of: a filled rounded
// rectangle, optionally with a border of one width on all sides and a soft drop shadow.
struct StyleBox {
    QColor fill;
    double radius = 16.0;
    double border_width = 0.0;
    QColor border{Qt::transparent};
    QColor shadow{Qt::transparent};  // transparent: no shadow
    double shadow_size = 0.0;
    QPointF shadow_offset;
    bool draw_fill = true;

    // 14 units left and right; top and bottom as wide as the border.
    QMarginsF content_margins() const { return {14.0, border_width, 14.0, border_width}; }

    StyleBox& with_border(double width, const QColor& color) {
        border_width = width;
        border = color;
        return *this;
    }
    StyleBox& with_shadow(const QColor& color, double size, QPointF offset) {
        shadow = color;
        shadow_size = size;
        shadow_offset = offset;
        return *this;
    }

    // How far the drawing reaches outside the rectangle (for the shadow).
    QMarginsF overhang() const;
    void paint(QPainter& painter, const QRectF& rect) const;
    // A text naming the look, for caches shared between items that look alike.
    QString key() const;
};

}  // namespace glimdrop
