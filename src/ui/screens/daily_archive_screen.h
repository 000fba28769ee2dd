#pragma once

#include "ui/screens/screen.h"

namespace glimdrop {

// The seven days before today, yesterday first, each a card that opens its briefing as a
// practice run (whether or not the day was played), and the way back to the history.
class DailyArchiveScreen : public Screen {
    Q_OBJECT
public:
    explicit DailyArchiveScreen(ScreenRouter& router) : Screen(router) {}
    void build() override;

    static constexpr int64_t DAYS = 7;
};

}  // namespace glimdrop
