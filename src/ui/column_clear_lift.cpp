/*
 * Builds one animation per targeted tile view, runs them side by side in a group, and deletes
 * itself when the group finishes. The views are not removed here: they are left at opacity 0.
 */
#include "ui/column_clear_lift.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <algorithm>

#include "ui/board_view.h"
#include "ui/reduced_motion.h"
#include "ui/tile_view.h"
#include "ui/tween.h"

namespace glimdrop {

ColumnClearLift::ColumnClearLift(BoardView* board, const TileList& targets) : QObject(board) {
    group_ = new QParallelAnimationGroup(this);
    for (TileView* view : board->tile_views()) {
        if (std::find(targets.begin(), targets.end(), view->tile()) == targets.end()) continue;
        const double y = view->y();
        // With reduced motion the tile keeps its place and scale and only glows and fades, over
        // the same time.
        const double rise = ReducedMotion::on() ? 0.0 : RISE;
        const double shrink = ReducedMotion::on() ? view->scale() : 0.3;
        QAbstractAnimation* lift = Tween::sequence({
            Tween::step(view, "tint", QVariant::fromValue(view->tint()), QVariant::fromValue(GLOW), 0.1),
            Tween::together({Tween::step(view, "y", y, y - rise, 0.32, QEasingCurve::OutQuad),
                             Tween::step(view, "scale", view->scale(), shrink, 0.32),
                             Tween::step(view, "opacity", view->opacity(), 0.0, 0.32)}),
        });
        group_->addAnimation(lift);
        // removeAnimation hands ownership back, hence the delete. With the lift as context, the
        // connection goes when the lift does.
        QObject::connect(view, &QObject::destroyed, lift, [this, lift] {
            group_->removeAnimation(lift);
            delete lift;
        });
        views_.emplace_back(view);
    }
    // Connected before the start, because a group with no matching tiles can finish within
    // start().
    connect(group_, &QAbstractAnimation::finished, this, &QObject::deleteLater);
    group_->start();
}

QAbstractAnimation* ColumnClearLift::animation() const { return group_; }

}  // namespace glimdrop
