#pragma once

#include "ui/screens/screen.h"

namespace glimdrop {

// How to play: the rules on nine cards, one more for the keyboard on the desktop, and the way
// back home. It scrolls.
class HelpScreen : public Screen {
    Q_OBJECT
public:
    explicit HelpScreen(ScreenRouter& router) : Screen(router) {}
    void build() override;
};

}  // namespace glimdrop
