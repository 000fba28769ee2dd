#pragma once

#include "ui/screens/screen.h"

namespace glimdrop {

// The nine achievements in their fixed order, each a card with the player's progress as it
// stands when the screen is shown ("UNLOCKED ✦" once the target is reached). Reached from home.
class AchievementsScreen : public Screen {
    Q_OBJECT
public:
    explicit AchievementsScreen(ScreenRouter& router) : Screen(router) {}
    void build() override;
};

}  // namespace glimdrop
