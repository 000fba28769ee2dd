#include "ui/canvas_view.h"

#include <QBackingStore>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <algorithm>

#include "ui/palette.h"
#include "ui/render_cache.h"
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
    // Touches come as they are, every finger of them (see viewportEvent).
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents, true);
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

bool CanvasView::from_touch(const QMouseEvent& event) {
    const QPointingDevice* device = event.pointingDevice();
    const auto type = device ? device->type() : QInputDevice::DeviceType::Mouse;
    if (type == QInputDevice::DeviceType::TouchScreen) return true;
    // A pen's presses come as mouse presses made by Qt or by the system, and they are presses.
    const bool pen = type == QInputDevice::DeviceType::Stylus || type == QInputDevice::DeviceType::Airbrush ||
                     type == QInputDevice::DeviceType::Puck;
    return event.source() != Qt::MouseEventNotSynthesized && !pen;
}

bool CanvasView::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel: {
            auto* touch = static_cast<QTouchEvent*>(event);
            // A touch pad's fingers are not at places on the canvas: its pointer moves the mouse.
            if (touch->device() && touch->device()->type() != QInputDevice::DeviceType::TouchScreen) break;
            if (scene()) touch_.handle(*scene(), *touch, viewportTransform().inverted());
            // Taken: Qt then makes no mouse press of it.
            event->accept();
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            if (from_touch(*static_cast<QMouseEvent*>(event))) {
                event->accept();
                return true;
            }
            break;
        default:
            break;
    }
    return QGraphicsView::viewportEvent(event);
}

void CanvasView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    RenderCache::fit_limit(viewport()->size() * devicePixelRatioF());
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

std::vector<QRect> CanvasView::paint_strips(const QRegion& dirty, int64_t pass_cost) {
    // A region's rectangles come in bands of one height, top to bottom. A strip is a run of
    // consecutive bands, drawn as their bounding rectangle; the cheapest split into runs is
    // found by trying every last run for every prefix.
    struct Band {
        int top, bottom, left, right;
    };
    std::vector<Band> bands;
    for (const QRect& r : dirty) {
        if (!bands.empty() && bands.back().top == r.top() && bands.back().bottom == r.bottom()) {
            bands.back().left = std::min(bands.back().left, r.left());
            bands.back().right = std::max(bands.back().right, r.right());
        } else {
            bands.push_back({r.top(), r.bottom(), r.left(), r.right()});
        }
    }
    const size_t n = bands.size();
    std::vector<int64_t> best(n + 1, 0);
    std::vector<size_t> start(n + 1, 0);
    for (size_t end = 1; end <= n; ++end) {
        best[end] = -1;
        int left = bands[end - 1].left, right = bands[end - 1].right;
        for (size_t first = end; first-- > 0;) {
            left = std::min(left, bands[first].left);
            right = std::max(right, bands[first].right);
            const int64_t area = int64_t(right - left + 1) * (bands[end - 1].bottom - bands[first].top + 1);
            const int64_t cost = best[first] + area + pass_cost;
            if (best[end] < 0 || cost < best[end]) {
                best[end] = cost;
                start[end] = first;
            }
        }
    }
    std::vector<QRect> strips;
    for (size_t end = n; end > 0; end = start[end]) {
        QRect strip;
        for (size_t b = start[end]; b < end; ++b)
            strip |= QRect(QPoint(bands[b].left, bands[b].top), QPoint(bands[b].right, bands[b].bottom));
        strips.push_back(strip);
    }
    std::reverse(strips.begin(), strips.end());
    return strips;
}

void CanvasView::paintEvent(QPaintEvent* event) {
    // A frame repaints several separate patches (a falling tile, a blast, bursts). Painted under
    // one clip made of many rectangles, every picture is blended span by span and Qt hands long
    // runs of spans to its pool of painting threads; under a clip of one rectangle a picture at
    // its own size is a plain copy on this thread. So the patches are painted in a few strips,
    // each with a clip of its own. The clip is the paint device's: the view paints with its own
    // painter.
    //
    // At a pixel ratio other than 1 the engine keeps the clip in window units and maps it to
    // device pixels itself, so the strips are worked out and set in window units; edges that
    // meet in units meet in pixels too, as every edge is rounded the same way.
    QBackingStore* store = window()->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    QPaintEngine* engine = device ? device->paintEngine() : nullptr;
    const QRegion whole = engine ? engine->systemClip() : QRegion();
    if (whole.rectCount() <= 1) {
        QGraphicsView::paintEvent(event);
    } else {
        const QPoint offset = viewport()->mapTo(window(), QPoint(0, 0));
        const double ratio = device->devicePixelRatio();
        const QRegion units = ratio == 1.0 ? whole : event->region().translated(offset);
        const int64_t cost = ratio == 1.0 ? PASS_COST : int64_t(double(PASS_COST) / (ratio * ratio));
        for (const QRect& strip : paint_strips(units, cost)) {
            engine->setSystemClip(QRegion(strip));
            QPaintEvent part(QRegion(strip.translated(-offset)));
            QGraphicsView::paintEvent(&part);
        }
        engine->setSystemClip(units);
    }
    emit painted();
}

}  // namespace glimdrop
