/*
 * Draws a styled box behind a box layout, keeping the layout's margins equal to the style's plus
 * the extra ones.
 */
#include "ui/panel.h"

#include <QPainter>

#include "ui/render_cache.h"

namespace glimdrop {

Panel::Panel(const StyleBox& style, Direction direction, QGraphicsItem* parent)
    : BoxLayout(direction, parent), style_(style) {
    update_margins();
}

void Panel::set_style(const StyleBox& style) {
    // Announced before style_ changes, because boundingRect() depends on the style's overhang.
    prepareGeometryChange();
    style_ = style;
    update_margins();
    update();
}

void Panel::set_extra_margins(QMarginsF extra) {
    extra_ = extra;
    update_margins();
}

void Panel::update_margins() { set_margins(style_.content_margins() + extra_); }

QRectF Panel::boundingRect() const { return UiItem::boundingRect().marginsAdded(style_.overhang()); }

void Panel::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF box(QPointF(0, 0), size());
    if (box.isEmpty()) return;
    const StyleBox style = style_;
    // The key needs no size: RenderCache also names its pictures by rectangle.
    RenderCache::draw(painter, this, QStringLiteral("panel:") + style.key(), boundingRect(),
                      [&style, box](QPainter& p) { style.paint(p, box); });
}

}  // namespace glimdrop
