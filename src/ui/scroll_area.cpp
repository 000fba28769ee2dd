/*
 * Scrolls a column by moving it up inside a clipping item, with `scroll_` as the one offset that
 * the column and the bar are both placed from. Mouse events reach the same press, move and lift
 * methods either through the filter on child items or through the area's own handlers. A press
 * only starts tracking; enough movement turns it into a drag, and the lift hands the motion to
 * FlingMotion. The frame loop then moves each living area on through a shared list.
 */
#include "ui/scroll_area.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/button.h"
#include "ui/palette.h"
#include "ui/panel.h"

namespace glimdrop {

namespace {

// The scroll areas alive, for the frame loop (all on the one thread of the screens).
std::vector<ScrollArea*>& alive() {
    // Made on first use, so it exists before the first area registers itself.
    static std::vector<ScrollArea*> areas;
    return areas;
}

}  // namespace

ScrollArea::ScrollArea(QGraphicsItem* parent) : UiItem(parent) {
    setFlag(ItemClipsChildrenToShape, true);
    // Sends the children's events through sceneEventFilter first, so a drag can start on top of a
    // button.
    setFiltersChildEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    content_ = new BoxLayout(BoxLayout::Direction::VERTICAL, this);
    StyleBox bar_look;
    bar_look.fill = Palette::rgba(0.82, 0.89, 0.98, 0.35);
    bar_look.radius = BAR_WIDTH / 2.0;
    bar_ = new Panel(bar_look, BoxLayout::Direction::VERTICAL, this);
    bar_->setZValue(1000);
    bar_->hide();
    alive().push_back(this);
}

ScrollArea::~ScrollArea() { std::erase(alive(), this); }

double ScrollArea::max_scroll() const { return std::max(0.0, content_->height() - height()); }

// Half a unit of slack: content 400.3 tall in an area of 400 shows no bar.
bool ScrollArea::scroll_bar_shown() const { return content_->height() > height() + 0.5; }

QRectF ScrollArea::scroll_bar_rect() const { return bar_->isVisible() ? QRectF(bar_->pos(), bar_->size()) : QRectF(); }

QRectF ScrollArea::boundingRect() const { return QRectF(0, 0, width() + BAR_GAP + BAR_WIDTH, height()); }

void ScrollArea::set_scroll(double offset) {
    motion_.stop();
    show_offset(std::clamp(offset, 0.0, max_scroll()));
}

// Does not clamp, because a glide may run past an end; the other callers clamp before they call.
void ScrollArea::show_offset(double offset) {
    scroll_ = offset;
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
    // A glide goes on over new content.
    show_offset(std::clamp(scroll_, 0.0, max_scroll()));
}

void ScrollArea::place_bar() {
    if (!scroll_bar_shown()) {
        bar_->hide();
        return;
    }
    const double h = height(), total = content_->height();
    // The bar takes the share of the height that is visible, but at least 40. With a height of 600
    // and content of 1800 it is 200 long; at scroll 600 of 1200 it sits halfway down its 400 of
    // travel, at 200.
    const double bar_h = std::max(40.0, h * h / total);
    const double y = (h - bar_h) * (max_scroll() > 0 ? scroll_ / max_scroll() : 0.0);
    bar_->set_geometry(QRectF(width() + BAR_GAP, y, BAR_WIDTH, bar_h));
    bar_->show();
}

bool ScrollArea::begin_press(int pointer, QPointF scene_pos) {
    if (tracking_ && pointer_ != pointer) return false;  // another finger has the list
    // Read before set_scroll, which stops the glide and would lose the answer.
    const bool caught = motion_.gliding();
    // Caught past an end, the list is set on the end.
    if (caught) set_scroll(scroll_);
    tracking_ = true;
    dragging_ = false;
    pointer_ = pointer;
    press_scene_ = scene_pos;
    // Taken after the clamp above, so the drag measures from an offset within the ends.
    press_scroll_ = scroll_;
    motion_.hold(scroll_);
    return caught;
}

bool ScrollArea::track_move(int pointer, QPointF scene_pos, QGraphicsItem* over) {
    if (!tracks(pointer)) return false;
    // Units of this area, whatever the window's scale.
    const QPointF now = mapFromScene(scene_pos), start = mapFromScene(press_scene_);
    const double dy = now.y() - start.y();
    // Distance in any direction counts, so a sideways move of 12 also starts the drag. Once
    // started, it lasts until the lift, even if the pointer comes back.
    if (!dragging_ && std::hypot(now.x() - start.x(), dy) >= DRAG_THRESHOLD) {
        dragging_ = true;
        // The drag takes the press over from the card it started on.
        for (QGraphicsItem* item = over; item && item != this; item = item->parentItem())
            if (auto* button = dynamic_cast<Button*>(item)) button->cancel_press();
        // From here the mouse's moves and release come to this area instead of the button it went
        // down on. A finger has no mouse grab to take.
        if (pointer == MOUSE_POINTER) grabMouse();
    }
    // Measured from the press, not from the last move, so nothing drifts: pressed at scroll 100
    // and moved up 30, `dy` is -30 and the offset 130.
    if (dragging_) show_offset(std::clamp(press_scroll_ - dy, 0.0, max_scroll()));
    return dragging_;
}

bool ScrollArea::end_press(int pointer) {
    if (!tracks(pointer)) return false;
    const bool dragged = dragging_;
    // Cleared before release, so the next frame steps the glide instead of following a pointer.
    tracking_ = dragging_ = false;
    if (dragged) motion_.release();
    return dragged;
}

void ScrollArea::advance(double seconds) {
    // A long stall (a window hidden a while) counts as one ordinary frame's worth.
    seconds = std::clamp(seconds, 0.0, 0.1);
    if (dragging_)
        motion_.follow(scroll_, seconds);
    else if (motion_.gliding())
        show_offset(motion_.step(scroll_, 0.0, max_scroll(), seconds));
}

void ScrollArea::advance_all(double seconds) {
    // A copy: a step never makes or ends an area, but nothing here relies on that.
    const std::vector<ScrollArea*> areas = alive();
    for (ScrollArea* area : areas) area->advance(seconds);
}

bool ScrollArea::sceneEventFilter(QGraphicsItem* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::GraphicsSceneMousePress: {
            auto* e = static_cast<QGraphicsSceneMouseEvent*>(event);
            // A press that stops a glide goes no further: it presses no card.
            if (e->button() == Qt::LeftButton) return begin_press(MOUSE_POINTER, e->scenePos());
            return false;
        }
        case QEvent::GraphicsSceneMouseMove:
            return track_move(MOUSE_POINTER, static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos(), watched);
        case QEvent::GraphicsSceneMouseRelease:
            // False after a short press, which lets the release go on to the button as its click.
            return end_press(MOUSE_POINTER);
        default:
            return false;
    }
}

void ScrollArea::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    begin_press(MOUSE_POINTER, event->scenePos());
    event->accept();
}

void ScrollArea::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    // No item to cancel here: the press either began on the area itself or was already taken from
    // its button when the drag started.
    track_move(MOUSE_POINTER, event->scenePos(), nullptr);
}

void ScrollArea::mouseReleaseEvent(QGraphicsSceneMouseEvent*) {
    end_press(MOUSE_POINTER);
    // Qt keeps a grab taken with grabMouse until it is given up, so a finished drag must let go or
    // later mouse events would still come here.
    if (scene() && scene()->mouseGrabberItem() == this) ungrabMouse();
}

void ScrollArea::wheelEvent(QGraphicsSceneWheelEvent* event) {
    if (event->orientation() != Qt::Vertical) return;
    // A wheel notch is 120, so one notch away from the player moves scroll 200 to 140, towards the
    // top.
    set_scroll(scroll_ - event->delta() / 120.0 * WHEEL_STEP);
    event->accept();
}

}  // namespace glimdrop
