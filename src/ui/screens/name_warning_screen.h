#pragma once

#include "ui/screens/screen.h"

namespace glimdrop {

// Before a run while the player still has a generated name: the name the leaderboard would
// show, then CHANGE MY NAME, PLAY AS that name, and BACK TO HOME. Shown each time an entry
// point is used with a generated name; nothing chosen here is remembered. `for_daily`: PLAY AS
// leads to today's briefing instead of a normal run.
class NameWarningScreen : public Screen {
    Q_OBJECT
public:
    NameWarningScreen(ScreenRouter& router, bool for_daily) : Screen(router), for_daily_(for_daily) {}
    void build() override;

private:
    bool for_daily_;
};

}  // namespace glimdrop
