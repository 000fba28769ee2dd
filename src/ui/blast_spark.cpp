/*
 * Shows one glyph in a board effect layer and starts its animation straight from the constructor.
 * The index decides the look, while the centre and direction decide the path. Reduced motion keeps
 * the same sequence and timing but makes the end point equal the start and holds the scale at 1.
 */
#include "ui/blast_spark.h"

#include <QAnimationGroup>

#include "ui/board_view.h"
#include "ui/effect.h"
#include "ui/palette.h"
#include "ui/reduced_motion.h"
#include "ui/tween.h"

namespace glimdrop {

// Indexes 0, 2 and 4 give stars, 1 and 3 dots; style_for() uses the same parity, so the two must
// change together.
QString BlastSpark::glyph_for(int index) { return index % 2 == 0 ? QStringLiteral("✦") : QStringLiteral("•"); }

TextStyle BlastSpark::style_for(int index) {
    TextStyle s;
    const bool star = index % 2 == 0;
    s.size = star ? 22 : 16;
    s.color = star ? Palette::GOLD : Palette::ORANGE;
    s.outline = 2;
    s.outline_color = QColor(0x57, 0x2a, 0x16);
    s.align = Qt::AlignCenter;
    return s;
}

BlastSpark::BlastSpark(BoardView* board, int index, QPointF centre, QPointF direction)
    : Label(glyph_for(index), style_for(index), board->effect_layer(LAYER)) {
    // Positions name the box's top-left corner: a centre of (100, 100) starts at (86, 86). Adding
    // the direction to the corner moves the centre equally far.
    const QPointF start = centre - QPointF(BOX / 2.0, BOX / 2.0);
    set_geometry(QRectF(start, QSizeF(BOX, BOX)));
    setOpacity(0);
    // With reduced motion the spark glows where the tile was, as long as it would have flown.
    const QPointF end = ReducedMotion::on() ? start : start + direction;
    // The flight's 0.48 s and the fade's 0.18 s make 0.66 s; the spark is fully visible after the
    // first 0.06 s.
    animation_ = Tween::sequence({
        Tween::together({Tween::step(this, "opacity", 0.0, 1.0, 0.06),
                         Tween::step(this, "pos", start, end, 0.48, QEasingCurve::OutQuad),
                         Tween::step(this, "scale", 1.0, ReducedMotion::on() ? 1.0 : 0.25, 0.48)}),
        Tween::step(this, "opacity", 1.0, 0.0, 0.18),
    });
    Effect::attach(this, animation_);
    animation_->start();
}

}  // namespace glimdrop
