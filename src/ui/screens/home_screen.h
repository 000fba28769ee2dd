#pragma once

#include <QPointer>

#include "ui/screens/screen.h"

namespace glimdrop {

class Button;

// Home, from which every other screen is reached: the logo, who is playing, the cards in their
// order with the personal best and streak panels among them, and EXIT GAME. The DAILY
// CHALLENGE card is decided when home is built: open ("PLAY NOW") or done for today
// ("COMPLETED", disabled).
class HomeScreen : public Screen {
    Q_OBJECT
public:
    explicit HomeScreen(ScreenRouter& router) : Screen(router) {}
    void build() override;

    QPointer<Button> daily_card;
};

}  // namespace glimdrop
