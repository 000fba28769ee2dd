/*
 * Passes size changes two ways: a new actual size goes to on_resized() and the resized() signal, a
 * new minimum goes up to the parent's child_size_changed().
 */
#include "ui/ui_item.h"

#include <QGraphicsSceneMouseEvent>
#include <algorithm>

namespace glimdrop {

UiItem::UiItem(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void UiItem::set_size(QSizeF size) {
    // Negative sides become zero before the comparison: (-5, 20) is stored as (0, 20).
    size = size.expandedTo(QSizeF(0, 0));
    if (size == size_) return;
    // Has to come before size_ changes, because the scene still needs the old bounding rectangle.
    prepareGeometryChange();
    size_ = size;
    on_resized();
    update();
    emit resized();
}

void UiItem::set_geometry(const QRectF& rect) {
    setPos(rect.topLeft());
    set_size(rect.size());
}

void UiItem::set_min_size(QSizeF size) {
    if (size == min_size_) return;
    min_size_ = size;
    notify_size_changed();
}

QSizeF UiItem::preferred_size(double width) const {
    // Content is measured at no less than the minimum width: with a minimum of 106, asking for 80
    // measures at 106.
    return min_size_.expandedTo(content_size(std::max(width, min_size_.width())));
}

QSizeF UiItem::content_size(double) const { return {0, 0}; }

void UiItem::set_pointer(Pointer mode) {
    pointer_ = mode;
    setAcceptedMouseButtons(mode == Pointer::BLOCK ? Qt::AllButtons : Qt::NoButton);
}

void UiItem::notify_size_changed() {
    if (auto* parent = dynamic_cast<UiItem*>(parentItem())) parent->child_size_changed(this);
}

void UiItem::child_size_changed(UiItem*) {}

void UiItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // A blocking element takes the press so nothing behind it sees it.
    if (pointer_ == Pointer::BLOCK)
        event->accept();
    else
        event->ignore();
}

}  // namespace glimdrop
