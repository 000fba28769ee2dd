#pragma once

#include <QGraphicsObject>
#include <QSizeF>

namespace glimdrop {

// A kit element: a rectangle of its own size at a position in its parent, with the minimum
// size and expansion the box layouts read. Position, scale, rotation and opacity are the
// animatable properties of QGraphicsObject; the layer number is the z-value.
//
// Pointer: an element ignores the pointer (which then reaches what lies behind it) unless it is
// made to block or to handle presses.
class UiItem : public QGraphicsObject {
    Q_OBJECT
public:
    enum class Pointer { PASS, BLOCK };
    // The pointer id of the mouse; a finger on a touch screen goes by its touch point id (>= 0).
    static constexpr int MOUSE_POINTER = -1;

    explicit UiItem(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), size_); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    QSizeF size() const { return size_; }
    double width() const { return size_.width(); }
    double height() const { return size_.height(); }
    void set_size(QSizeF size);
    void set_geometry(const QRectF& rect);

    QSizeF min_size() const { return min_size_; }
    void set_min_size(QSizeF size);
    void set_min_height(double h) { set_min_size({min_size_.width(), h}); }
    void set_min_width(double w) { set_min_size({w, min_size_.height()}); }

    // Room taken in a box: at least the minimum, and what the content needs at that width.
    QSizeF preferred_size(double width) const;
    // What the content needs; the plain element needs nothing.
    virtual QSizeF content_size(double width) const;

    bool expand_h = false;
    bool expand_v = false;
    double stretch = 1.0;
    // In a vertical box: keep the preferred width and centre, instead of filling the width.
    bool shrink_h = false;
    // In a horizontal box: keep the preferred height and centre, instead of filling the height.
    bool shrink_v = false;

    void set_layer(int layer) { setZValue(layer); }
    void set_pointer(Pointer mode);
    // A tooltip text kept for the element (the board reads taps itself).
    QString tooltip_text;

    // Tells the box holding this element that its preferred size may have changed.
    void notify_size_changed();

signals:
    void resized();

protected:
    virtual void on_resized() {}
    // Called by children whose preferred size changed.
    virtual void child_size_changed(UiItem* child);
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QSizeF size_{0, 0};
    QSizeF min_size_{0, 0};
    Pointer pointer_ = Pointer::PASS;
    friend class BoxLayout;
};

}  // namespace glimdrop
