#include "ui/canvas_view.h"

#include <QKeyEvent>
#include <algorithm>

#include "ui/palette.h"
#include "ui/screen_kit.h"

namespace glimdrop {

CanvasView::CanvasView(QGraphicsScene* scene, QWidget* parent) : QGraphicsView(scene, parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundBrush(Palette::PAGE_BASE);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setOptimizationFlag(QGraphicsView::DontAdjustForAntialiasing, true);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setSceneRect(0, 0, ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT);
    // Touches are left to Qt, which turns each into one left-button press for the screens.
    setMouseTracking(true);
}

QTransform CanvasView::fit(QSizeF size) {
    const double s = std::min(size.width() / ScreenKit::CANVAS_WIDTH, size.height() / ScreenKit::CANVAS_HEIGHT);
    const double dx = (size.width() - ScreenKit::CANVAS_WIDTH * s) / 2.0;
    const double dy = (size.height() - ScreenKit::CANVAS_HEIGHT * s) / 2.0;
    return QTransform(s, 0, 0, s, dx, dy);
}

QSize CanvasView::initial_size(QSize available) {
    double h = available.height();
    double w = h * ScreenKit::CANVAS_WIDTH / ScreenKit::CANVAS_HEIGHT;
    if (w > available.width()) {
        w = available.width();
        h = w * ScreenKit::CANVAS_HEIGHT / ScreenKit::CANVAS_WIDTH;
    }
    return QSize(std::max(1, int(w)), std::max(1, int(h)));
}

void CanvasView::refit() {
    // The whole mapping is ours: no scroll offsets, no margin.
    const QTransform t = fit(viewport()->size());
    setTransform(QTransform::fromScale(t.m11(), t.m22()));
    // With no anchor the scene's left/top edge sits at the viewport's; shift by the letterbox.
    const QPointF centre_scene(ScreenKit::CANVAS_WIDTH / 2.0, ScreenKit::CANVAS_HEIGHT / 2.0);
    centerOn(centre_scene);
}

void CanvasView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    refit();
}

void CanvasView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F11) {
        if (isFullScreen())
            showNormal();
        else
            showFullScreen();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

void CanvasView::paintEvent(QPaintEvent* event) {
    QGraphicsView::paintEvent(event);
    emit painted();
}

}  // namespace glimdrop
