#include "ui/scroll_area.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <algorithm>
#include <cmath>

#include "ui/button.h"
#include "ui/palette.h"
#include "ui/panel.h"

namespace glimdrop {

ScrollArea::ScrollArea(QGraphicsItem* parent) : UiItem(parent) {
    setFlag(ItemClipsChildrenToShape, true);
    setFiltersChildEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    content_ = new BoxLayout(BoxLayout::Direction::VERTICAL, this);
    StyleBox bar_look;
    bar_look.fill = Palette::rgba(0.82, 0.89, 0.98, 0.35);
    bar_look.radius = BAR_WIDTH / 2.0;
    bar_ = new Panel(bar_look, BoxLayout::Direction::VERTICAL, this);
    bar_->setZValue(1000);
    bar_->hide();
}

double ScrollArea::max_scroll() const { return std::max(0.0, content_->height() - height()); }

bool ScrollArea::scroll_bar_shown() const { return content_->height() > height() + 0.5; }

QRectF ScrollArea::scroll_bar_rect() const { return bar_->isVisible() ? QRectF(bar_->pos(), bar_->size()) : QRectF(); }

QRectF ScrollArea::boundingRect() const { return QRectF(0, 0, width() + BAR_GAP + BAR_WIDTH, height()); }

void ScrollArea::set_scroll(double offset) {
    scroll_ = std::clamp(offset, 0.0, max_scroll());
    content_->setPos(0, -scroll_);
    place_bar();
}

void ScrollArea::on_resized() { relayout(); }

void ScrollArea::child_size_changed(UiItem* child) {
    if (child == content_) relayout();
}

void ScrollArea::relayout() {
    const double w = width();
    content_->set_size(QSizeF(w, content_->content_size(w).height()));
    set_scroll(scroll_);
}

void ScrollArea::place_bar() {
    if (!scroll_bar_shown()) {
        bar_->hide();
        return;
    }
    const double h = height(), total = content_->height();
    const double bar_h = std::max(40.0, h * h / total);
    const double y = (h - bar_h) * (max_scroll() > 0 ? scroll_ / max_scroll() : 0.0);
    bar_->set_geometry(QRectF(width() + BAR_GAP, y, BAR_WIDTH, bar_h));
    bar_->show();
}

void ScrollArea::begin_press(QPointF scene_pos) {
    tracking_ = true;
    dragging_ = false;
    press_scene_ = scene_pos;
    press_scroll_ = scroll_;
}

bool ScrollArea::track_move(QPointF scene_pos, QGraphicsItem* watched) {
    if (!tracking_) return false;
    // Units of this area, whatever the window's scale.
    const QPointF now = mapFromScene(scene_pos), start = mapFromScene(press_scene_);
    const double dy = now.y() - start.y();
    if (!dragging_ && std::hypot(now.x() - start.x(), dy) >= DRAG_THRESHOLD) {
        dragging_ = true;
        // The drag takes the press over from the card it started on.
        for (QGraphicsItem* item = watched; item && item != this; item = item->parentItem())
            if (auto* button = dynamic_cast<Button*>(item)) button->cancel_press();
        grabMouse();
    }
    if (dragging_) set_scroll(press_scroll_ - dy);
    return dragging_;
}

bool ScrollArea::sceneEventFilter(QGraphicsItem* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::GraphicsSceneMousePress: {
            auto* e = static_cast<QGraphicsSceneMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) begin_press(e->scenePos());
            return false;
        }
        case QEvent::GraphicsSceneMouseMove:
            return track_move(static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos(), watched);
        case QEvent::GraphicsSceneMouseRelease:
            if (dragging_) {
                tracking_ = dragging_ = false;
                return true;
            }
            tracking_ = false;
            return false;
        default:
            return false;
    }
}

void ScrollArea::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    begin_press(event->scenePos());
    event->accept();
}

void ScrollArea::mouseMoveEvent(QGraphicsSceneMouseEvent* event) { track_move(event->scenePos(), nullptr); }

void ScrollArea::mouseReleaseEvent(QGraphicsSceneMouseEvent*) {
    tracking_ = dragging_ = false;
    if (scene() && scene()->mouseGrabberItem() == this) ungrabMouse();
}

void ScrollArea::wheelEvent(QGraphicsSceneWheelEvent* event) {
    if (event->orientation() != Qt::Vertical) return;
    set_scroll(scroll_ - event->delta() / 120.0 * WHEEL_STEP);
    event->accept();
}

}  // namespace glimdrop
