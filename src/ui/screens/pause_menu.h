#pragma once

#include <QPointer>
#include <functional>
#include <vector>

#include "ui/screens/run_overlay.h"

namespace glimdrop {

class Button;

// The pause menu over the game screen: PAUSED, then RESUME, RESTART, QUIT TO HOME and EXIT
// GAME; over a run played back from its log, only LEAVE REPLAY (the log resumes the run). A
// choice without an action is not offered. It has no layer of its own: it covers the screen
// because it comes last.
class PauseMenu : public RunOverlay {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> resume, restart, quit_to_home, exit_game, leave_replay;
    };

    PauseMenu(const ScreenKit& kit, QGraphicsItem* screen, const Actions& actions);

    // The choices offered, top to bottom.
    std::vector<QPointer<Button>> buttons;
};

}  // namespace glimdrop
