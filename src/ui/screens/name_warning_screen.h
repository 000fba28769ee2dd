#pragma once

#include "ui/screens/screen.h"

namespace glimdrop {

// Before a run while the player still has a generated name: play on as that name, or back home.
// `for_daily`: PLAY leads to today's briefing instead of a normal run. A stand-in card.
class NameWarningScreen : public Screen {
    Q_OBJECT
public:
    NameWarningScreen(ScreenRouter& router, bool for_daily) : Screen(router), for_daily_(for_daily) {}
    void build() override;

private:
    bool for_daily_;
};

}  // namespace glimdrop
