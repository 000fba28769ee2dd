/*
 * Paints a fill, an image and a wash, in that order, through the render cache. The image is
 * fetched once, in the constructor; image_rect() works out its place from the box, the zoom and
 * the anchor each time the picture is drawn. A null image skips its layer and turns image_rect()
 * into an empty rectangle.
 */
#include "ui/backdrop.h"

#include <QPainter>
#include <algorithm>

#include "ui/picture.h"
#include "ui/render_cache.h"
#include "ui/texture_cache.h"

namespace glimdrop {

Backdrop::Backdrop(QSizeF size, const QColor& fill, const QString& image_path, const QColor& wash,
                   QGraphicsItem* parent)
    : UiItem(parent), fill_(fill), path_(image_path), wash_(wash) {
    // Decoded off the frame thread when the application named it at start-up.
    image_ = TextureCache::shared().image(image_path);
    set_size(size);
}

void Backdrop::set_image_placement(double zoom, Qt::Alignment anchor) {
    // A zoom below 1 would leave parts of the box uncovered, so it counts as 1.
    zoom_ = std::max(1.0, zoom);
    anchor_ = anchor;
    update();
}

QRectF Backdrop::image_rect() const {
    const QRectF box(QPointF(0, 0), size());
    if (image_.isNull()) return {};
    // A 1000 x 1000 image in a 400 x 800 box covers it at 800 x 800. Zoom 1.5 makes that 1200 x
    // 1200, and a top anchor then shows its upper 800 units.
    const QRectF cover = Picture::placement(image_.size(), box, Picture::Mode::COVER);
    QRectF shown(QPointF(0, 0), cover.size() * zoom_);
    shown.moveCenter(cover.center());
    // Each flag moves one axis and leaves the other centred. With opposite flags set together, the
    // later line wins.
    if (anchor_ & Qt::AlignLeft) shown.moveLeft(box.left());
    if (anchor_ & Qt::AlignRight) shown.moveRight(box.right());
    if (anchor_ & Qt::AlignTop) shown.moveTop(box.top());
    if (anchor_ & Qt::AlignBottom) shown.moveBottom(box.bottom());
    return shown;
}

void Backdrop::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF box(QPointF(0, 0), size());
    // Since the image covers the whole box, either a solid fill or an image without alpha leaves
    // no see-through pixel.
    const bool opaque = fill_.alpha() == 255 || (!image_.isNull() && !image_.hasAlphaChannel());
    // Whatever the drawing below depends on, apart from the size, belongs in this key; a new
    // setting must be added here too.
    const QString key = QStringLiteral("backdrop:%1|%2|%3|%4|%5|%6")
                            .arg(fill_.rgba(), 0, 16)
                            .arg(path_)
                            .arg(image_.isNull() ? 0 : 1)
                            .arg(wash_.rgba(), 0, 16)
                            .arg(zoom_)
                            .arg(int(anchor_));
    RenderCache::draw(
        painter, this, key, box,
        [this, box](QPainter& p) {
            if (fill_.alpha() > 0) p.fillRect(box, fill_);
            if (!image_.isNull()) {
                p.save();
                p.setClipRect(box, Qt::IntersectClip);
                p.setRenderHint(QPainter::SmoothPixmapTransform, true);
                p.drawImage(image_rect(), image_);
                p.restore();
            }
            if (wash_.alpha() > 0) p.fillRect(box, wash_);
        },
        QVector4D(1, 1, 1, 1), opaque);
}

}  // namespace glimdrop
