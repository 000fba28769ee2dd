/*
 * Turns the flags of a scored word into one caption and style, then plays a one-shot animation on
 * the finished label. The base class gets both from the static helpers before the constructor body
 * runs. The body places the label, picks the moving or the still variant, and attaches the effect
 * before starting it, so a caller only has to create the object.
 */
#include "ui/score_burst.h"

#include <QAnimationGroup>

#include "ui/board_view.h"
#include "ui/effect.h"
#include "ui/palette.h"
#include "ui/reduced_motion.h"
#include "ui/tween.h"

namespace glimdrop {

// The first matching flag wins: bomb, double word, long word. A word of 24 points that is both
// double and long reads "SCORE BOOST" with +24, while a bomb shows its tile count and drops the
// points.
QString ScoreBurst::text_for(int64_t points, bool double_word, bool long_word, bool bomb, int64_t bomb_count) {
    if (bomb) return QStringLiteral("💣 BLAST!\n%1 TILES").arg(bomb_count);
    if (double_word) return QStringLiteral("★ SCORE BOOST! ★\n+%1").arg(points);
    if (long_word) return QStringLiteral("AMAZING!\n+%1").arg(points);
    return QStringLiteral("+%1").arg(points);
}

TextStyle ScoreBurst::style_for(bool double_word, bool bomb) {
    TextStyle s;
    s.size = bomb || double_word ? 42 : 38;
    s.bold = true;
    s.color = bomb ? Palette::ORANGE : double_word ? Palette::GOLD : Palette::MAIN_TEXT;
    s.shadow = QColor(0x15, 0x22, 0x38);
    s.shadow_offset = QPointF(3, 4);
    s.align = Qt::AlignCenter;
    return s;
}

ScoreBurst::ScoreBurst(BoardView* board, int64_t points, bool double_word, bool long_word, bool bomb,
                       int64_t bomb_count)
    : Label(text_for(points, double_word, long_word, bomb, bomb_count), style_for(double_word, bomb),
            board->effect_layer(LAYER)) {
    const double top = 0.44 * board->height();
    set_geometry(QRectF(0, top, board->width(), 130));
    // 65 is half the label's height of 130, so scaling happens about its middle.
    setTransformOriginPoint(board->width() / 2.0, 65);
    setOpacity(0);
    if (ReducedMotion::on()) {
        // Faded in and out where it stands, over the same 1.85 s.
        animation_ =
            Tween::sequence({Tween::step(this, "opacity", 0.0, 1.0, 0.12), Tween::hold(0.18 - 0.12 + 0.12 + 0.75 + 0.4),
                             Tween::step(this, "opacity", 1.0, 0.0, 0.4)});
        Effect::attach(this, animation_);
        animation_->start();
        return;
    }
    // Matches the first value of the scale step below.
    setScale(0.65);
    // The steps add up to 0.18 + 0.12 + 0.75 + 0.4 + 0.4 = 1.85 s, the fade-in running inside the
    // first 0.18. The still variant reaches the same total with 0.12 + 1.33 + 0.4, so a change to
    // one timing needs the same change in the other.
    animation_ = Tween::sequence({
        Tween::together({Tween::step(this, "opacity", 0.0, 1.0, 0.12),
                         Tween::step(this, "scale", 0.65, 1.12, 0.18, QEasingCurve::OutBack)}),
        Tween::step(this, "scale", 1.12, 1.0, 0.12),
        Tween::together({Tween::hold(0.75), Tween::step(this, "y", top, 16.0, 0.75, QEasingCurve::InQuad)}),
        Tween::hold(0.4),
        Tween::step(this, "opacity", 1.0, 0.0, 0.4),
    });
    Effect::attach(this, animation_);
    animation_->start();
}

}  // namespace glimdrop
