#pragma once

#include <cstdint>

#include "run/run.h"
#include "run/run_input.h"

namespace glimdrop {

// What a run log is played back on: a bare Run, or the game's controller, which shows the run
// on its screen while it plays.
class PlaybackTarget {
public:
    virtual ~PlaybackTarget() = default;
    // The run being played.
    virtual Run& played_run() = 0;
    // Starts the log's run as the game started it.
    virtual void start_played_run(bool is_daily, int64_t day, bool practice) = 0;
    virtual void advance_played_run(int64_t delta_microseconds) = 0;
    // One of the log's inputs.
    virtual void apply_logged_input(const RunInput& input) = 0;
};

}  // namespace glimdrop
