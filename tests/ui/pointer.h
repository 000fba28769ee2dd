/*
 * Turns a scene point into a mouse event for the viewport and delivers it synchronously, so the
 * handlers have run by the time the call returns. A drag is a press, then moves, then a release.
 */
#pragma once

// Pointer input for the screens' tests, sent to a view's viewport as the window system would.
#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>

namespace glimdrop::test {

inline void send_mouse(QGraphicsView& view, QEvent::Type type, QPointF scene_point,
                       Qt::MouseButton button = Qt::LeftButton) {
    QWidget* target = view.viewport();
    const QPointF local = view.mapFromScene(scene_point);
    const QPointF global = target->mapToGlobal(local);
    // Qt's buttons() is the state after the event, so a release reports none held. A move names no
    // button but reports one as held, which makes it a drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : button,
                      type == QEvent::MouseMove ? Qt::MouseButtons(button) : held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

inline void press(QGraphicsView& view, QPointF at, Qt::MouseButton b = Qt::LeftButton) {
    send_mouse(view, QEvent::MouseButtonPress, at, b);
}
inline void move(QGraphicsView& view, QPointF at) { send_mouse(view, QEvent::MouseMove, at); }
inline void release(QGraphicsView& view, QPointF at, Qt::MouseButton b = Qt::LeftButton) {
    send_mouse(view, QEvent::MouseButtonRelease, at, b);
}

}  // namespace glimdrop::test
