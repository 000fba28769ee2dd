#pragma once

#include <QImage>
#include <QString>

#include "ui/ui_item.h"

namespace glimdrop {

// An image. COVER fills the element keeping the aspect ratio, centred, the overflow cut off;
// FIT shows all of it, centred. A missing or unreadable file shows nothing.
class Picture : public UiItem {
    Q_OBJECT
public:
    enum class Mode { COVER, FIT };

    explicit Picture(const QString& path, Mode mode = Mode::COVER, QGraphicsItem* parent = nullptr);

    bool loaded() const { return !image_.isNull(); }
    const QImage& image() const { return image_; }
    // Where the image lands inside `box` under the mode.
    static QRectF placement(QSizeF image, const QRectF& box, Mode mode);
    // Paints the image into `box` (clipped to it), for layers that draw several things at once.
    static void paint_image(QPainter& painter, const QImage& image, const QRectF& box, Mode mode);

    QSizeF content_size(double width) const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    QString path_;
    QImage image_;
    Mode mode_;
};

}  // namespace glimdrop
