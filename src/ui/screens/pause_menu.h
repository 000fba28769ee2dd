#pragma once

#include <QPointer>
#include <array>
#include <functional>

#include "ui/screens/run_overlay.h"

namespace glimdrop {

class Button;

// The pause menu over the game screen: PAUSED, then RESUME, RESTART, QUIT TO HOME and EXIT
// GAME. It has no layer of its own: it covers the screen because it comes last.
class PauseMenu : public RunOverlay {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> resume, restart, quit_to_home, exit_game;
    };

    PauseMenu(const ScreenKit& kit, QGraphicsItem* screen, const Actions& actions);

    // RESUME, RESTART, QUIT TO HOME, EXIT GAME.
    std::array<QPointer<Button>, 4> buttons;
};

}  // namespace glimdrop
