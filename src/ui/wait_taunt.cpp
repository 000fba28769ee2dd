/*
 * Does all its work in the constructor: it lays out the card, places it from the board's position
 * at that moment, and starts the fade and drift.
 */
#include "ui/wait_taunt.h"

#include <QAnimationGroup>

#include "ui/board_view.h"
#include "ui/effect.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/reduced_motion.h"
#include "ui/tween.h"

namespace glimdrop {

namespace {

StyleBox card_look() {
    StyleBox look;
    look.fill = Palette::rgba(0.08, 0.05, 0.19, 0.94);
    look.radius = 22;
    look.with_border(3, Palette::GOLD);
    return look;
}

}  // namespace

WaitTaunt::WaitTaunt(QGraphicsItem* screen, BoardView* board, const QString& text)
    : Panel(card_look(), Direction::VERTICAL, screen) {
    TextStyle s;
    s.size = 27;
    s.bold = true;
    s.color = Palette::CREAM;
    s.outline = 3;
    s.outline_color = QColor(0x21, 0x0d, 0x35);
    s.align = Qt::AlignCenter;
    label_ = add(new Label(text, s));
    label_->expand_v = true;

    // The card is a child of `screen`, so the board's corner is mapped into that item's
    // coordinates first.
    const QPointF corner = board->mapToItem(screen, QPointF(0, 0));
    const QPointF at = corner + QPointF(22, 0.38 * board->height());
    // Leaves 22 units on each side: a board 400 wide gives a card of 356.
    const double w = board->width() - 44;
    set_geometry(QRectF(at, QSizeF(w, 86)));
    setTransformOriginPoint(w / 2.0, 43);
    setOpacity(0);
    setZValue(LAYER);
    // Both branches last 0.22 + 2.15 + 0.48 = 2.85 s, so drift and fade end together; reduced
    // motion zeroes the distance and keeps the timing.
    animation_ = Tween::together({
        Tween::sequence({Tween::step(this, "opacity", 0.0, 1.0, FADE_IN), Tween::hold(HOLD),
                         Tween::step(this, "opacity", 1.0, 0.0, FADE_OUT)}),
        Tween::step(this, "y", at.y(), at.y() - (ReducedMotion::on() ? 0.0 : DRIFT), FADE_IN + HOLD + FADE_OUT,
                    QEasingCurve::OutSine),
    });
    Effect::attach(this, animation_);
    animation_->start();
}

}  // namespace glimdrop
