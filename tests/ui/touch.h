#pragma once

// Fingers on a touch screen for the screens' tests, through Qt's own touch test events: each
// goes to the view's viewport as the window system would send it.
#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>

namespace glimdrop::test {

inline QPointingDevice* touch_screen() {
    static QPointingDevice* device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

// The fingers, by id, at points of the canvas.
struct Fingers {
    QGraphicsView& view;
    QPoint at(QPointF canvas) const { return view.mapFromScene(canvas); }
    QTest::QTouchEventWidgetSequence sequence() const { return QTest::touchEvent(view.viewport(), touch_screen()); }
    void press(int id, QPointF canvas) { sequence().press(id, at(canvas)); }
    void move(int id, QPointF canvas) { sequence().move(id, at(canvas)); }
    void release(int id, QPointF canvas) { sequence().release(id, at(canvas)); }
    void tap(int id, QPointF canvas) {
        press(id, canvas);
        release(id, canvas);
    }
};

// The mouse event a system or Qt makes of a touch, sent to the viewport as it would come.
inline void send_mouse_made_of_touch(QGraphicsView& view, QEvent::Type type, QPointF canvas) {
    QWidget* target = view.viewport();
    const QPointF local = view.mapFromScene(canvas);
    QMouseEvent event(type, local, local, target->mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier,
                      Qt::MouseEventSynthesizedByQt, touch_screen());
    QApplication::sendEvent(target, &event);
}

}  // namespace glimdrop::test
