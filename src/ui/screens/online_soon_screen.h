#pragma once

#include <QString>

#include "ui/screens/screen.h"

namespace glimdrop {

// Where a card of home leads while its screen (the records, the profile, the achievements and
// the two leaderboards) is still to come: the card's icon and heading, a line saying that the
// screen comes with the online features, and the way back home.
class OnlineSoonScreen : public Screen {
    Q_OBJECT
public:
    OnlineSoonScreen(ScreenRouter& router, QString icon, QString heading)
        : Screen(router), icon_(std::move(icon)), heading_(std::move(heading)) {}
    void build() override;

    static constexpr const char* TEXT = "This screen comes with the online features.";

private:
    QString icon_;
    QString heading_;
};

}  // namespace glimdrop
