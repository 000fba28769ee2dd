/*
 * Paints a scene into an off-screen image of the requested pixel size; save goes through render
 * and writes the result as a PNG.
 */
#include "ui/scene_shot.h"

#include <QGraphicsScene>
#include <QPainter>

#include "ui/canvas_view.h"
#include "ui/palette.h"
#include "ui/screen_kit.h"

namespace glimdrop {

QImage SceneShot::render(QGraphicsScene& scene, QSize pixels) {
    QImage image(pixels, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the scene covers only the fitted canvas area.
    image.fill(Palette::PAGE_BASE);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QTransform fit = CanvasView::fit(QSizeF(pixels));
    const QRectF canvas(0, 0, ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT);
    scene.render(&painter, fit.mapRect(canvas), canvas, Qt::KeepAspectRatio);
    // Ended first, so no painter is active on the returned image.
    painter.end();
    return image;
}

bool SceneShot::save(QGraphicsScene& scene, QSize pixels, const QString& path) {
    return render(scene, pixels).save(path, "PNG");
}

}  // namespace glimdrop
