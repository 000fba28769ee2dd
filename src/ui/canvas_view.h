#pragma once

#include <QGraphicsView>
#include <QRegion>
#include <QTransform>
#include <functional>
#include <vector>

#include "ui/touch_input.h"

class QMouseEvent;

namespace glimdrop {

// The window onto the 720 x 1500 canvas: scaled uniformly to fit the window exactly and
// centred, with the spare bands (letterbox) in the page colour. F11 toggles full screen.
//
// Touches are the view's own: every finger is a pointer of its own (TouchInput), and the mouse
// events the system or Qt make of a touch are dropped, so a tap counts once.
class CanvasView : public QGraphicsView {
    Q_OBJECT
public:
    explicit CanvasView(QGraphicsScene* scene, QWidget* parent = nullptr);

    // The canvas-to-window mapping for a window of `size` pixels.
    static QTransform fit(QSizeF size);
    // The window size that fits `available` pixels in height (or width), keeping the canvas aspect.
    static QSize initial_size(QSize available);

    void refit();

    // Every finger that goes down passes here first, at its place on the canvas; true keeps it
    // from the controls (the screens' look at every press, as the mouse's passes their filter).
    void set_touch_press_filter(std::function<bool(QPointF)> filter) { touch_.on_press = std::move(filter); }
    // A mouse event that stands for a touch (made of it by the system or by Qt).
    static bool from_touch(const QMouseEvent& event);

    // The rectangles a repaint of `dirty` is painted in, one pass each: horizontal strips that
    // together cover every dirty pixel, do not overlap and stay within the dirty bounds. Few
    // passes over a little more area: each strip costs `pass_cost` pixels' worth of work on
    // top of its area.
    static std::vector<QRect> paint_strips(const QRegion& dirty, int64_t pass_cost = PASS_COST);
    static constexpr int64_t PASS_COST = 60000;

signals:
    // Every paint of the view ends here; the frame loop may hook onto it.
    void painted();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    TouchInput touch_;
};

}  // namespace glimdrop
