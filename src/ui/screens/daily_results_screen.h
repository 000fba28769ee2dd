#pragma once

#include <QPointer>
#include <cstdint>
#include <string>
#include <utility>

#include "ui/screens/screen.h"

namespace glimdrop {

class Button;
class Label;

// The end of a Daily Challenge: the medal's headline, icon (pulsing once) and colour, the final
// score, the Storm Charges it earned, the first step it completed, the featured word, the
// streak, the submission notice (counted runs only: a practice run sends nothing) and the way
// home. Enter and Escape both go home, the screen's one way on.
class DailyResultsScreen : public Screen {
    Q_OBJECT
public:
    DailyResultsScreen(ScreenRouter& router, std::string medal, int64_t storm_reward, std::string first_step)
        : Screen(router), medal_(std::move(medal)), storm_reward_(storm_reward), first_step_(std::move(first_step)) {}
    void build() override;
    bool key(QKeyEvent* event) override;

    // The leaderboard answered this run's submission.
    void show_submission();

    QPointer<Label> medal_icon;
    QPointer<Label> submission_notice;
    QPointer<Button> home_card;

private:
    std::string medal_;
    int64_t storm_reward_;
    std::string first_step_;
};

}  // namespace glimdrop
