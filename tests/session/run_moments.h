#pragma once

// Moments a test brings a run to through its setup, for the next frame to play: a tile due, or
// the run's end.
#include "run/run_setup.h"

namespace glimdrop::testing {

// The next tile falls in the next frame: it is due, and nothing holds it.
inline void make_next_tile_due(RunSetup& s) {
    s.spawn_elapsed = 1e9;
    s.incoming_freeze_remaining = 0.0;
}

// The next frame ends the run, its time where it stands: a Daily Challenge's clock runs out; a
// normal run's next tile finds every column full (the board is topped up with tiles of its own,
// what stood on it stays).
inline void make_run_end_in_next_frame(RunSetup& s) {
    if (s.daily_mode) {
        s.daily_time_remaining = 0.0;
        return;
    }
    for (int64_t column = 0; column < BoardManager::COLUMN_COUNT; ++column) {
        while (s.board.place("E", column)) {
        }
    }
    make_next_tile_due(s);
}

}  // namespace glimdrop::testing
