/*
 * Scales an image into a box and paints it, by way of the render cache for the item itself or
 * directly through paint_image(). Both use placement() for the geometry.
 */
#include "ui/picture.h"

#include <QPainter>
#include <algorithm>

#include "ui/render_cache.h"
#include "ui/texture_cache.h"

namespace glimdrop {

Picture::Picture(const QString& path, Mode mode, QGraphicsItem* parent) : UiItem(parent), path_(path), mode_(mode) {
    // Decoded off the frame thread when the application named it at start-up.
    image_ = TextureCache::shared().image(path);
}

QRectF Picture::placement(QSizeF image, const QRectF& box, Mode mode) {
    if (image.isEmpty() || box.isEmpty()) return {};
    // A 200 x 100 image in a 100 x 100 box has sx = 0.5 and sy = 1. COVER takes 1 and overhangs 50
    // on the left and right; FIT takes 0.5 and leaves 25 above and below.
    const double sx = box.width() / image.width(), sy = box.height() / image.height();
    const double s = mode == Mode::COVER ? std::max(sx, sy) : std::min(sx, sy);
    const QSizeF shown = image * s;
    return QRectF(box.center() - QPointF(shown.width() / 2.0, shown.height() / 2.0), shown);
}

void Picture::paint_image(QPainter& painter, const QImage& image, const QRectF& box, Mode mode) {
    if (image.isNull()) return;
    painter.save();
    // Intersecting keeps whatever clip the painter already had.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(placement(image.size(), box, mode), image);
    painter.restore();
}

// Asks for no room of its own; its size has to be given from outside.
QSizeF Picture::content_size(double) const { return {0, 0}; }

void Picture::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (image_.isNull()) return;
    const QRectF box(QPointF(0, 0), size());
    const QImage& image = image_;
    const Mode mode = mode_;
    RenderCache::draw(painter, this, QStringLiteral("picture:%1:%2").arg(path_).arg(int(mode)), box,
                      [&image, box, mode](QPainter& p) { paint_image(p, image, box, mode); });
}

}  // namespace glimdrop
