#pragma once

#include <QImage>

#include "ui/ui_item.h"

namespace glimdrop {

// The bottom layers of a screen, drawn together as one cached picture over the whole screen:
// an optional solid fill, an image scaled to cover, and a translucent wash. A missing image
// leaves its layer empty; the fill and the wash still show.
class Backdrop : public UiItem {
    Q_OBJECT
public:
    Backdrop(QSizeF size, const QColor& fill, const QString& image_path, const QColor& wash,
             QGraphicsItem* parent = nullptr);

    bool has_image() const { return !image_.isNull(); }
    QColor fill() const { return fill_; }
    QColor wash() const { return wash_; }
    const QString& image_path() const { return path_; }

    // The image drawn `zoom` times as large as it takes to cover, held to the edges of `anchor`
    // (centred along the others), the overflow cut off. By default: 1, centred.
    void set_image_placement(double zoom, Qt::Alignment anchor);
    // Where the image lands, in the backdrop's coordinates (empty without an image).
    QRectF image_rect() const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    QColor fill_;
    QString path_;
    QImage image_;
    QColor wash_;
    double zoom_ = 1.0;
    Qt::Alignment anchor_ = Qt::AlignCenter;
};

}  // namespace glimdrop
