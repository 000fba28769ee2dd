#pragma once

#include "ui/box_layout.h"

class QGraphicsSceneWheelEvent;

namespace glimdrop {

class Panel;

// A vertical scroll area around one content column, which is as wide as the area and as tall
// as its rows. A drag scrolls once the pointer has moved DRAG_THRESHOLD units from where it went
// down; a shorter drag that started on a button stays that button's press. The wheel scrolls
// too. The scroll bar shows only when the content is taller than the area, and runs in the
// margin beside the area's right edge (BAR_GAP from it), never over the cards: every area has
// at least BAR_GAP + BAR_WIDTH of its screen's margin to its right.
class ScrollArea : public UiItem {
    Q_OBJECT
public:
    static constexpr double DRAG_THRESHOLD = 12.0;
    static constexpr double WHEEL_STEP = 60.0;
    static constexpr double BAR_GAP = 6.0;
    static constexpr double BAR_WIDTH = 5.0;

    explicit ScrollArea(QGraphicsItem* parent = nullptr);

    BoxLayout* content() const { return content_; }
    double scroll() const { return scroll_; }
    double max_scroll() const;
    void set_scroll(double offset);
    bool scroll_bar_shown() const;
    // The bar's rectangle in the area's coordinates (right of its width).
    QRectF scroll_bar_rect() const;

    // The area and the margin strip its bar runs in: what it clips its content to and draws.
    QRectF boundingRect() const override;

protected:
    void on_resized() override;
    void child_size_changed(UiItem* child) override;
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

private:
    void relayout();
    void begin_press(QPointF scene_pos);
    // True when the movement made (or continues) a scroll.
    bool track_move(QPointF scene_pos, QGraphicsItem* watched);
    void place_bar();

    BoxLayout* content_;
    Panel* bar_;
    double scroll_ = 0.0;
    bool tracking_ = false;
    bool dragging_ = false;
    QPointF press_scene_;
    double press_scroll_ = 0.0;
};

}  // namespace glimdrop
