#pragma once

#include "run/board_manager.h"
#include "run/random_service.h"
#include "run/run_state.h"

namespace glimdrop {

// A run in a chosen state: every field of its state, its board and its random source. Tests
// and the screenshot tour lay out the moments they check or show with it (Run::setup and
// Run::set_up); the game itself never does.
struct RunSetup : RunState {
    BoardManager board;
    RandomService random{0};
};

}  // namespace glimdrop
