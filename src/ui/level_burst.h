#pragma once

#include <QAbstractAnimation>

#include "ui/label.h"

namespace glimdrop {

class BoardView;

// "LEVEL n" over what the level brings, fading in over the board and out again (1.3 s).
class LevelBurst : public Label {
    Q_OBJECT
public:
    static constexpr int LAYER = 11;

    // `unlock_name` is the power that first comes into play at `level` ("" for none).
    LevelBurst(BoardView* board, int64_t level, const std::string& unlock_name);
    static QString text_for(int64_t level, const std::string& unlock_name);
    QAbstractAnimation* animation() const { return animation_; }

private:
    QAbstractAnimation* animation_;
};

}  // namespace glimdrop
