#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>

#include "ui/screens/screen.h"

namespace glimdrop {

class Button;
class Label;

// The end of a normal run: the score card (new best or not), the submission notice, the words,
// best combo and time, the longest word, the run's badges, then COPY SCORE CARD (once: it puts
// the score card's text on the clipboard), PLAY AGAIN and HOME. Enter presses PLAY AGAIN,
// Escape goes home. While the controller plays a run back from its log, only LEAVE REPLAY
// (in HOME's place; Enter and Escape both press it).
class RunCompleteScreen : public Screen {
    Q_OBJECT
public:
    RunCompleteScreen(ScreenRouter& router, int64_t duration_seconds)
        : Screen(router), duration_seconds_(duration_seconds) {}
    void build() override;
    bool key(QKeyEvent* event) override;

    // `_copy_run_summary`: the score card's text onto the clipboard; the card then says so and
    // takes no more presses.
    void _copy_run_summary();
    // The leaderboard answered this run's submission.
    void show_submission();

    int64_t duration_seconds() const { return duration_seconds_; }

    QPointer<Label> trophy;
    QPointer<Label> submission_notice;
    QPointer<Button> copy_card;
    QPointer<Button> play_again_card;
    QPointer<Button> home_card;

private:
    int64_t duration_seconds_;
    bool copied_ = false;
};

}  // namespace glimdrop
