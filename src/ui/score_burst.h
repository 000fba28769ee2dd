#pragma once

#include <QAbstractAnimation>

#include "ui/label.h"

namespace glimdrop {

class BoardView;

// The points of a scored word popping up over the board, rising to its top and fading (1.85 s).
class ScoreBurst : public Label {
    Q_OBJECT
public:
    static constexpr int LAYER = 10;

    ScoreBurst(BoardView* board, int64_t points, bool double_word, bool long_word, bool bomb, int64_t bomb_count);
    static QString text_for(int64_t points, bool double_word, bool long_word, bool bomb, int64_t bomb_count);
    static TextStyle style_for(bool double_word, bool bomb);
    QAbstractAnimation* animation() const { return animation_; }

private:
    QAbstractAnimation* animation_;
};

}  // namespace glimdrop
