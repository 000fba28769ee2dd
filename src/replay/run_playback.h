#pragma once

#include <cstddef>
#include <string>

#include "base/clock.h"
#include "run/run.h"
#include "replay/run_log.h"

namespace glimdrop {

// Plays a log's run on a Run, a frame at a time: the run's progress is set to what the log says
// decided the run, the run is started as the game started it, and each step applies the inputs
// that came before the next frame and plays that frame. The run's clock must be `clock`, which
// the playback moves on by each delta.
//
// A bare Run keeps nothing. The game's controller plays a log too (the replay window): it
// should record nothing of what it plays, so give it a save record that stays in memory (an
// empty save path), no log store, no score submitter.
class RunPlayback {
public:
    RunPlayback(Run& run, FrameClock& clock, const RunLog& log);

    // False, with the reason, when the log cannot be this run's (another word list,
    // a daily seed that is not its day's); nothing is started then.
    bool start(std::string& error);
    // One frame; false once every frame was played.
    bool step();
    bool done() const { return frame_ >= log_.deltas.size(); }
    size_t frame() const { return frame_; }
    const RunLog& log() const { return log_; }

private:
    void apply_due_inputs();

    Run& game_;
    FrameClock& clock_;
    const RunLog& log_;
    size_t frame_ = 0;
    size_t next_input_ = 0;
};

}  // namespace glimdrop
