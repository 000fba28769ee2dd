#pragma once

#include <QAbstractAnimation>
#include <QObject>
#include <QPointer>
#include <QVector4D>
#include <vector>

#include "session/game_view.h"

class QAbstractAnimation;
class QParallelAnimationGroup;

namespace glimdrop {

class BlastSpark;
class BoardView;
class TileView;

// The bomb blast on the board: every blasted tile shakes, swells and glows, then flies off
// spinning, shrinking and fading (0.66 s), with five sparks of its own. The movements were
// drawn by the run; this only plays them. Tiles are found among the board's views in the
// board's order; a tile with no view (the screen is gone) animates nothing.
class BlastAnimation : public QObject {
    Q_OBJECT
public:
    static constexpr QVector4D GLOW{1.8f, 1.15f, 0.55f, 1.0f};

    BlastAnimation(BoardView* board, const std::vector<BombBlast>& blasts);

    QAbstractAnimation* animation() const;
    const std::vector<QPointer<TileView>>& views() const { return views_; }
    const std::vector<QPointer<BlastSpark>>& sparks() const { return sparks_; }

    // One tile's movement, for the view starting at `start`.
    static QAbstractAnimation* tile_animation(TileView* view, const BombBlast& blast);

private:
    QParallelAnimationGroup* group_;
    std::vector<QPointer<TileView>> views_;
    std::vector<QPointer<BlastSpark>> sparks_;
};

}  // namespace glimdrop
