#pragma once

#include <cstdint>

#include "ui/screens/screen.h"

namespace glimdrop {

// The briefing before a Daily Challenge of `challenge_day` (today when below 0; a practice run
// of a past day when `archive_mode`): how the run ends, the day's featured word, the medal
// targets, START 3-MINUTE RUN and BACK (home, from a practice briefing too). The day is fixed
// when the screen is built.
class DailyBriefingScreen : public Screen {
    Q_OBJECT
public:
    DailyBriefingScreen(ScreenRouter& router, int64_t challenge_day, bool archive_mode)
        : Screen(router), challenge_day_(challenge_day), archive_mode_(archive_mode) {}
    void build() override;

    int64_t challenge_day() const { return challenge_day_; }
    bool archive_mode() const { return archive_mode_; }

private:
    int64_t challenge_day_;
    bool archive_mode_;
};

}  // namespace glimdrop
