#pragma once

#include <QPointer>
#include <functional>

#include "ui/screens/run_overlay.h"

namespace glimdrop {

class Button;

// The Board Flush question over the game screen: the game's backdrop under a violet wash, four
// faint gold glyphs in the corners, and a card asking whether to spend a Storm Charge, with
// YES • USE 1 CHARGE and NO • KEEP BOARD.
class FlushConfirm : public RunOverlay {
    Q_OBJECT
public:
    static constexpr int LAYER = 60;

    FlushConfirm(const ScreenKit& kit, QGraphicsItem* screen, std::function<void()> yes, std::function<void()> no);

    QPointer<Button> yes_button;
    QPointer<Button> no_button;
};

}  // namespace glimdrop
