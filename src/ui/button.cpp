/*
 * Turns mouse and finger presses into clicks and keeps the panel's style in step with the button's
 * state. The mouse handlers go through the same begin, move and end calls as fingers, with
 * MOUSE_POINTER as their pointer. State changes end in refresh_look, which restyles the panel from
 * current_look.
 */
#include "ui/button.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include "ui/palette.h"

namespace glimdrop {

namespace {

StyleBox recoloured(StyleBox box, QColor fill) {
    box.fill = fill;
    return box;
}

}  // namespace

Button::Button(const QString& caption, const Looks& looks, QGraphicsItem* parent, Caption kind)
    : Panel(looks.normal, Direction::VERTICAL, parent), looks_(looks) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    if (kind == Caption::SHOWN) {
        TextStyle style;
        style.size = 26;
        style.bold = true;
        style.align = Qt::AlignCenter;
        caption_ = add(new Label(caption, style));
        caption_->expand_v = true;
    }
    refresh_look();
}

void Button::set_caption(const QString& text) {
    if (caption_) caption_->set_text(text);
}

void Button::set_looks(const Looks& looks) {
    looks_ = looks;
    refresh_look();
}

void Button::set_disabled(bool disabled) {
    setEnabled(!disabled);
    // A button enabled again must not come back pressed or hovered, and the lift of a press held
    // until now fires nothing.
    if (disabled) pressed_ = hovered_ = false;
    refresh_look();
}

// The first state that applies wins: disabled, then pressed, then hovered.
StyleBox Button::current_look() const {
    if (!isEnabled()) {
        if (looks_.disabled) return *looks_.disabled;
        QColor faded = looks_.normal.fill;
        // Scales the fill's own alpha, so 0.8 becomes 0.36 and a translucent fill stays
        // translucent.
        faded.setAlphaF(faded.alphaF() * 0.45f);
        return recoloured(looks_.normal, faded);
    }
    if (is_pressed())
        return looks_.pressed ? *looks_.pressed
                              : recoloured(looks_.normal, Palette::darkened(looks_.normal.fill, 0.16));
    if (hovered_)
        return looks_.hover ? *looks_.hover : recoloured(looks_.normal, Palette::lightened(looks_.normal.fill, 0.08));
    return looks_.normal;
}

void Button::refresh_look() {
    set_style(current_look());
    if (caption_) caption_->setOpacity(isEnabled() ? 1.0 : 0.55);
}

void Button::cancel_press() {
    if (!pressed_) return;
    pressed_ = false;
    // A finger's press need not hold the mouse grab, so it is given up only when this button has
    // it.
    if (scene() && scene()->mouseGrabberItem() == this) ungrabMouse();
    refresh_look();
}

// If finger 2 lands while finger 1 is down, pointer_ becomes 2 and finger 1's moves and lift are
// ignored.
void Button::begin_press(int pointer) {
    pressed_ = true;
    pointer_ = pointer;
    inside_ = true;
    refresh_look();
}

void Button::move_press(int pointer, QPointF local) {
    if (!pressed_ || pointer != pointer_) return;
    const bool inside = QRectF(QPointF(0, 0), size()).contains(local);
    // Sliding off drops the pressed look but not the press; sliding back restores it.
    if (inside != inside_) {
        inside_ = inside;
        refresh_look();
    }
}

void Button::end_press(int pointer, QPointF local) {
    if (!pressed_ || pointer != pointer_) return;
    pressed_ = false;
    const bool hit = QRectF(QPointF(0, 0), size()).contains(local);
    refresh_look();
    // pressed_ is already false here, so on_clicked and then the signal's receivers see the press
    // as over.
    if (hit) {
        on_clicked();
        emit clicked();
    }
}

void Button::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    begin_press(MOUSE_POINTER);
}

void Button::mouseMoveEvent(QGraphicsSceneMouseEvent* event) { move_press(MOUSE_POINTER, event->pos()); }

void Button::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    end_press(MOUSE_POINTER, event->pos());
}

void Button::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
    hovered_ = true;
    refresh_look();
}

void Button::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    hovered_ = false;
    refresh_look();
}

QVariant Button::itemChange(GraphicsItemChange change, const QVariant& value) {
    // A parent's enabled state reaches the button without set_disabled, so the look is refreshed
    // here too.
    if (change == ItemEnabledHasChanged) refresh_look();
    return Panel::itemChange(change, value);
}

}  // namespace glimdrop
