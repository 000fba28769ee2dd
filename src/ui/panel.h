#pragma once

#include "ui/box_layout.h"
#include "ui/style_box.h"

namespace glimdrop {

// A box drawn in a rounded style; its children sit inside the style's margins.
class Panel : public BoxLayout {
    Q_OBJECT
public:
    explicit Panel(const StyleBox& style, Direction direction = Direction::VERTICAL, QGraphicsItem* parent = nullptr);

    const StyleBox& style() const { return style_; }
    void set_style(const StyleBox& style);
    // Margins added to the style's own.
    void set_extra_margins(QMarginsF extra);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    void update_margins();
    StyleBox style_;
    QMarginsF extra_;
};

}  // namespace glimdrop
