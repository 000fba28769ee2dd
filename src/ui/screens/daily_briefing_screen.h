#pragma once

#include <cstdint>

#include "ui/screens/screen.h"

namespace glimdrop {

// The briefing before a Daily Challenge of `challenge_day` (a practice run when `archive_mode`);
// START begins it. A stand-in card.
class DailyBriefingScreen : public Screen {
    Q_OBJECT
public:
    DailyBriefingScreen(ScreenRouter& router, int64_t challenge_day, bool archive_mode)
        : Screen(router), challenge_day_(challenge_day), archive_mode_(archive_mode) {}
    void build() override;

private:
    int64_t challenge_day_;
    bool archive_mode_;
};

}  // namespace glimdrop
