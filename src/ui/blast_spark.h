#pragma once

#include <QAbstractAnimation>

#include "ui/label.h"

namespace glimdrop {

class BoardView;

// One spark flung from a blasted tile: a gold star or an orange dot that flies out, shrinks
// and fades (0.66 s).
class BlastSpark : public Label {
    Q_OBJECT
public:
    static constexpr int LAYER = 16;
    static constexpr double BOX = 28.0;

    // Spark `index` (0 to 4) from the tile centred at `centre` (board units), flying by `direction`.
    BlastSpark(BoardView* board, int index, QPointF centre, QPointF direction);
    static TextStyle style_for(int index);
    static QString glyph_for(int index);
    QAbstractAnimation* animation() const { return animation_; }

private:
    QAbstractAnimation* animation_;
};

}  // namespace glimdrop
