#pragma once

#include <QPointF>
#include <QPointer>
#include <QTransform>
#include <functional>
#include <map>

class QGraphicsObject;
class QGraphicsScene;
class QTouchEvent;

namespace glimdrop {

class Button;
class ScrollArea;

// The fingers on the canvas, each one a pointer of its own. A finger that goes down is one
// press at its place, whatever other fingers are down: first `on_press` hears it (the screen's
// look at every press, as for the mouse), then the control under it takes it as the mouse's
// press would. A button fires when the finger that went down on it lifts over it; a list drags
// with the first finger down on it and glides on when let go; a finger on a gliding list only
// stops it. Any other item under a finger (the name field) gets a click where the finger went
// down, on the lift, unless the finger dragged a list.
class TouchInput {
public:
    // The screen's look at a press, on the canvas; true keeps it from the controls.
    std::function<bool(QPointF)> on_press;

    // One touch event of the view, its points in the view's viewport; `to_scene` maps them.
    void handle(QGraphicsScene& scene, const QTouchEvent& event, const QTransform& to_scene);
    // Every finger lets go of what it held, firing nothing (the touch was cancelled).
    void cancel();

private:
    struct Finger {
        QPointer<QGraphicsObject> target;  // what took the press: a button, or another item
        QPointer<ScrollArea> area;         // the list it may drag
        QPointF start;                     // where it went down, on the canvas
        bool scrolled = false;
    };
    void press(QGraphicsScene& scene, int id, QPointF at);
    void move(int id, QPointF at);
    void release(QGraphicsScene& scene, int id, QPointF at);
    std::map<int, Finger> fingers_;
    QTransform view_;  // the scene to the viewport, for items drawn at a fixed size
};

}  // namespace glimdrop
