/*
 * Draws a rounded box from back to front: shadow, fill, then border. The border lies inside the
 * rectangle, so only the shadow reaches out, and overhang() gives the room for it. key() has to
 * name whatever paint() uses, or boxes that look different would share a cache entry.
 */
#include "ui/style_box.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace glimdrop {

namespace {

QPainterPath rounded(const QRectF& rect, double radius) {
    QPainterPath path;
    double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2.0);
    path.addRoundedRect(rect, r, r);
    return path;
}

}  // namespace

// Size 10 with offset (0, 6) gives 10 left and right, 4 above and 16 below. The rings in paint()
// spread by only 0.65 of the size, so they stay within this.
QMarginsF StyleBox::overhang() const {
    if (shadow.alpha() == 0 || shadow_size <= 0.0) return {};
    double s = shadow_size;
    return {std::max(0.0, s - shadow_offset.x()), std::max(0.0, s - shadow_offset.y()),
            std::max(0.0, s + shadow_offset.x()), std::max(0.0, s + shadow_offset.y())};
}

void StyleBox::paint(QPainter& painter, const QRectF& rect) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    if (shadow.alpha() > 0 && shadow_size > 0.0) {
        // A soft shadow: rings of the shape spreading out, each adding a little of the colour.
        const int steps = std::max(3, int(shadow_size));
        QColor c = shadow;
        // The rings are filled shapes that overlap, so the colour builds up towards the middle. At
        // least three steps keep the factor below 1, and so the alpha in range.
        c.setAlphaF(float(shadow.alphaF() / steps * 1.6));
        painter.setBrush(c);
        QRectF base = rect.translated(shadow_offset);
        for (int i = steps; i >= 1; --i) {
            double grow = shadow_size * i / steps - shadow_size * 0.35;
            QRectF r = base.adjusted(-grow, -grow, grow, grow);
            painter.drawPath(rounded(r, radius + std::max(0.0, grow)));
        }
    }
    if (draw_fill && fill.alpha() > 0) {
        painter.setBrush(fill);
        painter.drawPath(rounded(rect, radius));
    }
    if (border_width > 0.0 && border.alpha() > 0) {
        QPainterPath ring = rounded(rect, radius);
        double bw = std::min(border_width, std::min(rect.width(), rect.height()) / 2.0);
        // The inner outline cuts a hole under the odd-even rule. Its radius shrinks by the
        // border's width to keep the band even round the corners.
        ring.addPath(rounded(rect.adjusted(bw, bw, -bw, -bw), std::max(0.0, radius - bw)));
        ring.setFillRule(Qt::OddEvenFill);
        painter.setBrush(border);
        painter.drawPath(ring);
    }
    painter.restore();
}

QString StyleBox::key() const {
    return QStringLiteral("%1/%2/%3/%4/%5/%6/%7,%8/%9")
        .arg(fill.rgba(), 0, 16)
        .arg(radius)
        .arg(border_width)
        .arg(border.rgba(), 0, 16)
        .arg(shadow.rgba(), 0, 16)
        .arg(shadow_size)
        .arg(shadow_offset.x())
        .arg(shadow_offset.y())
        .arg(draw_fill ? 1 : 0);
}

}  // namespace glimdrop
