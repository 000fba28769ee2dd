/*
 * Turns a list of blasts into one parallel group of tile movements, plus free-running sparks. The
 * constructor matches the board's views to the blasts, makes five sparks and one tile_animation()
 * per match, then starts the group. The object belongs to the board and deletes itself when the
 * group finishes, which takes the group and its movements along. The views and sparks belong to
 * others, so they are held through pointers that turn null when their objects go.
 */
#include "ui/blast_animation.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <cmath>

#include "ui/blast_spark.h"
#include "ui/board_view.h"
#include "ui/reduced_motion.h"
#include "ui/tile_view.h"
#include "ui/tween.h"

namespace glimdrop {

QAbstractAnimation* BlastAnimation::tile_animation(TileView* view, const BombBlast& blast) {
    const QPointF start = view->pos();
    const double x = start.x();
    const QPointF away = start + QPointF(blast.blast_x, blast.blast_y);
    // The blast gives radians and the view turns in degrees: pi / 2 becomes 90.
    const double degrees = blast.rotation * 180.0 / M_PI;
    const double s = view->scale(), r = view->rotation();
    const QVector4D t = view->tint();
    // The wait is 4 * 0.045 + 0.04 = 0.22 s, as long as the shake; with 0.1 s of glow and 0.34 s
    // of fading that makes 0.66 s.
    if (ReducedMotion::on()) {
        // No shake, no flight: the tile glows and fades where it lies, over the same 0.66 s.
        return Tween::sequence({
            Tween::hold(4 * 0.045 + 0.04),
            Tween::step(view, "tint", QVariant::fromValue(t), QVariant::fromValue(GLOW), 0.1),
            Tween::step(view, "opacity", view->opacity(), 0.0, 0.34),
        });
    }
    // Shake offsets are measured from the resting x, not added up: with x = 100 and offsets 5 and
    // -4 the tile goes to 105, then 96. The last shake step returns to x, so the flight can begin
    // at the saved start without a jump.
    return Tween::sequence({
        Tween::step(view, "x", x, x + blast.shake[0], 0.045),
        Tween::step(view, "x", x + blast.shake[0], x + blast.shake[1], 0.045),
        Tween::step(view, "x", x + blast.shake[1], x + blast.shake[2], 0.045),
        Tween::step(view, "x", x + blast.shake[2], x + blast.shake[3], 0.045),
        Tween::step(view, "x", x + blast.shake[3], x, 0.04),
        Tween::together({Tween::step(view, "scale", s, 1.18, 0.1, QEasingCurve::OutBack),
                         Tween::step(view, "tint", QVariant::fromValue(t), QVariant::fromValue(GLOW), 0.08)}),
        Tween::together({Tween::step(view, "pos", start, away, 0.34, QEasingCurve::OutExpo),
                         Tween::step(view, "scale", 1.18, 0.18, 0.34, QEasingCurve::InQuad),
                         Tween::step(view, "rotation", r, r + degrees, 0.34),
                         Tween::step(view, "opacity", view->opacity(), 0.0, 0.34)}),
    });
}

BlastAnimation::BlastAnimation(BoardView* board, const std::vector<BombBlast>& blasts) : QObject(board) {
    group_ = new QParallelAnimationGroup(this);
    // The board's children in their order, each matched against the blasted tiles.
    for (TileView* view : board->tile_views()) {
        for (const BombBlast& blast : blasts) {
            // A blast without a tile matches nothing. The break below means a view takes the first
            // blast that names its tile, so duplicates do not give it two movements.
            if (!blast.tile || view->tile() != blast.tile) continue;
            const QPointF centre = view->pos() + QPointF(view->width() / 2.0, view->height() / 2.0);
            for (int i = 0; i < 5; ++i)
                sparks_.emplace_back(
                    new BlastSpark(board, i, centre, QPointF(blast.sparks[size_t(i)].x, blast.sparks[size_t(i)].y)));
            QAbstractAnimation* movement = tile_animation(view, blast);
            group_->addAnimation(movement);
            // The view keeps its own movement: a redraw that discards it stops it too.
            QObject::connect(view, &QObject::destroyed, movement, [this, movement] {
                // Removing a movement from the group hands its ownership back, so it has to be
                // deleted here. The movement is also the connection's context: if the group has
                // already deleted it, this handler no longer runs.
                group_->removeAnimation(movement);
                delete movement;
            });
            views_.emplace_back(view);
            break;
        }
    }
    // Connected before start(), because a group with no movements has zero length and can finish
    // during that call.
    connect(group_, &QAbstractAnimation::finished, this, &QObject::deleteLater);
    group_->start();
}

QAbstractAnimation* BlastAnimation::animation() const { return group_; }

}  // namespace glimdrop
