#pragma once

#include "session/game_manager.h"

namespace glimdrop::testing {

// The pause button, as the player presses it: it pauses a run that goes on, and resumes one
// that stands still (RESUME on the pause menu); the run decides whether either counts now.
inline void press_pause(GameManager& game) {
    if (game.run().running()) {
        game.apply(run_input::Pause{});
    } else {
        game.apply(run_input::Resume{});
    }
}

}  // namespace glimdrop::testing
