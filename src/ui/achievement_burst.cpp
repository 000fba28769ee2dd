/*
 * Puts a two-line card into one of the board's effect layers and plays a single tween sequence
 * that shows it, holds it and fades it out. The constructor does all of this: it sizes the card
 * from the board as it is at that moment, picks the still or the moving sequence and starts it.
 * Later changes to the board's size do not reach the card.
 */
#include "ui/achievement_burst.h"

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
    look.fill = Palette::rgba(0.14, 0.08, 0.24, 0.96);
    look.radius = 20;
    look.with_border(3, Palette::GOLD);
    return look;
}

}  // namespace

QString AchievementBurst::text_for(const std::string& title_text, const std::string& icon) {
    // Both values go in through one arg() call, so a "%1" inside a title stays plain text.
    return QStringLiteral("%1  ACHIEVEMENT UNLOCKED!\n%2")
        .arg(QString::fromStdString(icon), QString::fromStdString(title_text));
}

AchievementBurst::AchievementBurst(BoardView* board, const std::string& title_text, const std::string& icon)
    : Panel(card_look(), Direction::VERTICAL, board->effect_layer(LAYER)) {
    TextStyle s;
    s.size = 28;
    s.bold = true;
    s.color = Palette::CREAM;
    s.align = Qt::AlignCenter;
    s.line_spacing = 1.1;
    label_ = add(new Label(text_for(title_text, icon), s));
    label_->expand_v = true;
    const double top = 0.22 * board->height(), w = board->width() - 48;
    set_geometry(QRectF(24, top, w, 128));
    // Scaling pivots on the card's middle, 64 being half its height; otherwise it would grow out
    // of the top-left corner.
    setTransformOriginPoint(w / 2.0, 64);
    setOpacity(0);
    if (ReducedMotion::on()) {
        // Faded in and out where it stands, over the same 2.1 s.
        animation_ =
            Tween::sequence({Tween::step(this, "opacity", 0.0, 1.0, 0.14), Tween::hold(0.22 - 0.14 + 0.13 + 1.35 + 0.1),
                             Tween::step(this, "opacity", 1.0, 0.0, 0.3)});
        Effect::attach(this, animation_);
        animation_->start();
        return;
    }
    setScale(0.72);
    // The steps add up to 0.22 + 0.13 + 1.35 + 0.1 + 0.3 = 2.1 s. The rise takes 0.38 s of the
    // 1.35 s hold.
    animation_ = Tween::sequence({
        Tween::together({Tween::step(this, "opacity", 0.0, 1.0, 0.14),
                         Tween::step(this, "scale", 0.72, 1.06, 0.22, QEasingCurve::OutBack)}),
        Tween::step(this, "scale", 1.06, 1.0, 0.13),
        Tween::together({Tween::hold(1.35), Tween::step(this, "y", top, top - 46.0, 0.38)}),
        Tween::hold(0.1),
        Tween::step(this, "opacity", 1.0, 0.0, 0.3),
    });
    Effect::attach(this, animation_);
    animation_->start();
}

}  // namespace glimdrop
