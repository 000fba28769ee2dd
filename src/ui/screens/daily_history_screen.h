#pragma once

#include <QPointer>

#include "ui/screens/screen.h"

namespace glimdrop {

class ScrollArea;

// The Daily Challenge's history: the week strip (six days ago to today, counted days ticked),
// PAST CHALLENGES, every recorded result newest first under its month's heading (or the empty
// panel), and the way back home. On the daily backdrop, in a scroll area of its own.
class DailyHistoryScreen : public Screen {
    Q_OBJECT
public:
    explicit DailyHistoryScreen(ScreenRouter& router) : Screen(router) {}
    void build() override;

    QPointer<ScrollArea> scroll_area;
};

}  // namespace glimdrop
