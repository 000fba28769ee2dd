#include "ui/backdrop.h"

#include <QPainter>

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

void Backdrop::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF box(QPointF(0, 0), size());
    const bool opaque = fill_.alpha() == 255 || (!image_.isNull() && !image_.hasAlphaChannel());
    const QString key = QStringLiteral("backdrop:%1|%2|%3|%4")
                            .arg(fill_.rgba(), 0, 16)
                            .arg(path_)
                            .arg(image_.isNull() ? 0 : 1)
                            .arg(wash_.rgba(), 0, 16);
    RenderCache::draw(
        painter, this, key, box,
        [this, box](QPainter& p) {
            if (fill_.alpha() > 0) p.fillRect(box, fill_);
            Picture::paint_image(p, image_, box, Picture::Mode::COVER);
            if (wash_.alpha() > 0) p.fillRect(box, wash_);
        },
        QVector4D(1, 1, 1, 1), opaque);
}

}  // namespace glimdrop
