#pragma once

#include <QAbstractAnimation>

#include "ui/panel.h"

namespace glimdrop {

class BoardView;
class Label;

// A card announcing an unlocked achievement, a completed first step or weekly goal (2.1 s).
class AchievementBurst : public Panel {
    Q_OBJECT
public:
    static constexpr int LAYER = 20;

    AchievementBurst(BoardView* board, const std::string& title_text, const std::string& icon);
    static QString text_for(const std::string& title_text, const std::string& icon);
    Label* label() const { return label_; }
    QAbstractAnimation* animation() const { return animation_; }

private:
    Label* label_;
    QAbstractAnimation* animation_;
};

}  // namespace glimdrop
