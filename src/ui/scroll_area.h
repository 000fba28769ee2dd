#pragma once

#include "ui/box_layout.h"
#include "ui/fling_motion.h"

class QGraphicsSceneWheelEvent;

namespace glimdrop {

class Panel;

// A vertical scroll area around one content column, which is as wide as the area and as tall
// as its rows. A drag scrolls once the pointer has moved DRAG_THRESHOLD units from where it went
// down; a shorter drag that started on a button stays that button's press. One pointer drags
// at a time: the mouse, or the first finger down on the area. A drag let go while moving glides
// on (FlingMotion) over the frames `advance` is given; a press on a gliding list stops it and
// presses nothing. The wheel scrolls too. The scroll bar shows only when the content is taller
// than the area, and runs in the margin beside the area's right edge (BAR_GAP from it), never
// over the cards: every area has at least BAR_GAP + BAR_WIDTH of its screen's margin to its right.
class ScrollArea : public UiItem {
    Q_OBJECT
public:
    static constexpr double DRAG_THRESHOLD = 12.0;
    static constexpr double WHEEL_STEP = 60.0;
    static constexpr double BAR_GAP = 6.0;
    static constexpr double BAR_WIDTH = 5.0;

    explicit ScrollArea(QGraphicsItem* parent = nullptr);
    ~ScrollArea() override;

    BoxLayout* content() const { return content_; }
    // The offset on show: within 0 to max_scroll, but for a glide's short run past an end.
    double scroll() const { return scroll_; }
    double max_scroll() const;
    // Moves to `offset` (kept within the ends); a glide stops.
    void set_scroll(double offset);
    bool scroll_bar_shown() const;
    // The bar's rectangle in the area's coordinates (right of its width).
    QRectF scroll_bar_rect() const;

    // The area and the margin strip its bar runs in: what it clips its content to and draws.
    QRectF boundingRect() const override;

    bool gliding() const { return motion_.gliding(); }

    // One pointer's press, move and lift, in scene coordinates: the mouse is MOUSE_POINTER, a
    // finger its touch point id. `begin_press` is true when the press stopped a glide: it is
    // then this area's alone. `track_move` is true while the pointer drags the list; `over` is
    // the item the press went down on, whose button press a drag cancels.
    bool begin_press(int pointer, QPointF scene_pos);
    bool track_move(int pointer, QPointF scene_pos, QGraphicsItem* over);
    // True when the press had become a drag.
    bool end_press(int pointer);
    bool tracks(int pointer) const { return tracking_ && pointer_ == pointer; }

    // One frame: learns a dragging pointer's speed, or moves the glide on.
    void advance(double seconds);
    // Every scroll area alive, one frame on (the frame loop calls this).
    static void advance_all(double seconds);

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
    void show_offset(double offset);
    void place_bar();

    BoxLayout* content_;
    Panel* bar_;
    double scroll_ = 0.0;
    bool tracking_ = false;
    bool dragging_ = false;
    int pointer_ = MOUSE_POINTER;
    FlingMotion motion_;
    QPointF press_scene_;
    double press_scroll_ = 0.0;
};

}  // namespace glimdrop
