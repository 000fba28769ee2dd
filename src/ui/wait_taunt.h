#pragma once

#include <QAbstractAnimation>

#include "ui/panel.h"

namespace glimdrop {

class BoardView;
class Label;

// The card that needles a player holding a selection: it fades in over the board, drifts up
// and fades out (2.85 s). It sits on the screen itself, so board redraws leave it be.
class WaitTaunt : public Panel {
    Q_OBJECT
public:
    static constexpr int LAYER = 30;
    static constexpr double FADE_IN = 0.22, HOLD = 2.15, FADE_OUT = 0.48, DRIFT = 54.0;

    // `screen` is the item it is added to; `board` gives its place.
    WaitTaunt(QGraphicsItem* screen, BoardView* board, const QString& text);
    Label* label() const { return label_; }
    QAbstractAnimation* animation() const { return animation_; }

private:
    Label* label_;
    QAbstractAnimation* animation_;
};

}  // namespace glimdrop
