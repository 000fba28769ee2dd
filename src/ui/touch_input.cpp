#include "ui/touch_input.h"

#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QTouchEvent>

#include "ui/button.h"
#include "ui/scroll_area.h"

namespace glimdrop {

namespace {

// The item a mouse press at `at` would go to: the topmost one taking the left button. A
// disabled one takes it and does nothing with it.
QGraphicsItem* control_at(QGraphicsScene& scene, QPointF at, const QTransform& view) {
    for (QGraphicsItem* item : scene.items(at, Qt::IntersectsItemShape, Qt::DescendingOrder, view)) {
        if (!item->isVisible() || !(item->acceptedMouseButtons() & Qt::LeftButton)) continue;
        return item->isEnabled() ? item : nullptr;
    }
    return nullptr;
}

// Keyboard focus goes where a mouse press would give it: to the topmost enabled item that
// takes focus under the press, or nowhere.
void focus_at(QGraphicsScene& scene, QPointF at, const QTransform& view) {
    for (QGraphicsItem* item : scene.items(at, Qt::IntersectsItemShape, Qt::DescendingOrder, view)) {
        if (item->isVisible() && item->isEnabled() && (item->flags() & QGraphicsItem::ItemIsFocusable)) {
            if (scene.focusItem() != item) scene.setFocusItem(item, Qt::MouseFocusReason);
            return;
        }
    }
    scene.setFocusItem(nullptr, Qt::MouseFocusReason);
}

ScrollArea* area_of(QGraphicsItem* item) {
    for (; item; item = item->parentItem())
        if (auto* area = dynamic_cast<ScrollArea*>(item)) return area;
    return nullptr;
}

// A click of the left button on an item that is not one of the kit's, as the mouse would make.
void click(QGraphicsScene& scene, QGraphicsObject* item, QPointF at) {
    for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
        if (!item) return;
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setPos(item->mapFromScene(at));
        event.setButton(Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
        event.setButtonDownPos(Qt::LeftButton, item->mapFromScene(at));
        event.setButtonDownScenePos(Qt::LeftButton, at);
        event.setLastScenePos(at);
        event.setLastPos(item->mapFromScene(at));
        event.setSource(Qt::MouseEventSynthesizedByApplication);
        event.setAccepted(true);
        scene.sendEvent(item, &event);
    }
}

}  // namespace

void TouchInput::handle(QGraphicsScene& scene, const QTouchEvent& event, const QTransform& to_scene) {
    // A touch begins when no finger is down: any finger still remembered lost its lift.
    if (event.type() == QEvent::TouchCancel || event.type() == QEvent::TouchBegin) cancel();
    if (event.type() == QEvent::TouchCancel) return;
    view_ = to_scene.inverted();
    // In the order the points come: a finger that went down before another is pressed first.
    for (const QEventPoint& point : event.points()) {
        const int id = point.id();
        const QPointF at = to_scene.map(point.position());
        switch (point.state()) {
            case QEventPoint::State::Pressed:
                press(scene, id, at);
                break;
            case QEventPoint::State::Updated:
                move(id, at);
                break;
            case QEventPoint::State::Released:
                release(scene, id, at);
                break;
            default:
                break;
        }
    }
}

void TouchInput::press(QGraphicsScene& scene, int id, QPointF at) {
    // A point id that is pressed again without its lift seen: the old finger is gone.
    fingers_.erase(id);
    if (on_press && on_press(at)) return;
    Finger& finger = fingers_[id];
    finger.start = at;
    focus_at(scene, at, view_);
    QGraphicsItem* hit = control_at(scene, at, view_);
    if (!hit) return;
    finger.area = area_of(hit);
    // A finger on a gliding list stops it, and that is all it does.
    if (finger.area && finger.area->begin_press(id, at)) return;
    if (auto* button = dynamic_cast<Button*>(hit)) {
        button->begin_press(id);
        finger.target = button;
    } else if (!dynamic_cast<UiItem*>(hit)) {
        finger.target = hit->toGraphicsObject();
    }
}

void TouchInput::move(int id, QPointF at) {
    auto found = fingers_.find(id);
    if (found == fingers_.end()) return;
    Finger& finger = found->second;
    if (finger.area && finger.area->track_move(id, at, finger.target.data())) {
        finger.scrolled = true;
        return;
    }
    if (auto* button = dynamic_cast<Button*>(finger.target.data())) button->move_press(id, button->mapFromScene(at));
}

void TouchInput::release(QGraphicsScene& scene, int id, QPointF at) {
    auto found = fingers_.find(id);
    if (found == fingers_.end()) return;
    Finger finger = found->second;
    fingers_.erase(found);
    if (finger.area && finger.area->end_press(id)) return;
    if (finger.scrolled || !finger.target) return;
    if (auto* button = dynamic_cast<Button*>(finger.target.data()))
        button->end_press(id, button->mapFromScene(at));
    else
        click(scene, finger.target.data(), finger.start);
}

void TouchInput::cancel() {
    for (auto& [id, finger] : fingers_) {
        if (finger.area && finger.area->end_press(id)) finger.area->set_scroll(finger.area->scroll());
        if (auto* button = dynamic_cast<Button*>(finger.target.data())) button->cancel_press();
    }
    fingers_.clear();
}

}  // namespace glimdrop
