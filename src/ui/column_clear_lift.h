#pragma once

#include <QAbstractAnimation>
#include <QObject>
#include <QPointer>
#include <QVector4D>
#include <vector>

#include "base/tile_data.h"

class QAbstractAnimation;
class QParallelAnimationGroup;

namespace glimdrop {

class BoardView;
class TileView;

// The column clear: every cleared tile glows mint, then rises, shrinks and fades (0.42 s).
class ColumnClearLift : public QObject {
    Q_OBJECT
public:
    static constexpr QVector4D GLOW{0.6f, 1.4f, 1.05f, 1.0f};
    static constexpr double RISE = 74.0;

    ColumnClearLift(BoardView* board, const TileList& targets);
    QAbstractAnimation* animation() const;
    const std::vector<QPointer<TileView>>& views() const { return views_; }

private:
    QParallelAnimationGroup* group_;
    std::vector<QPointer<TileView>> views_;
};

}  // namespace glimdrop
