#pragma once

#include <cstddef>
#include <string>

#include "base/clock.h"
#include <optional>

#include "replay/playback_target.h"
#include "run/run.h"
#include "replay/run_log.h"

namespace glimdrop {

// Plays a log's run on a Run, a frame at a time: the run's progress is set to what the log says
// decided the run, the run is started as the game started it, and each step applies the inputs
// that came before the next frame and plays that frame. The run's time is set to where the log
// began it, and so is `clock` (the holder's), which the playback moves on by each delta.
//
// A bare Run keeps nothing. The game's controller plays a log too (the replay window): it
// should record nothing of what it plays, so give it a save record that stays in memory (an
// empty save path), no log store, no score submitter.
class RunPlayback {
public:
    // On a bare run.
    RunPlayback(Run& run, FrameClock& clock, const RunLog& log);
    RunPlayback(PlaybackTarget& target, FrameClock& clock, const RunLog& log);
    RunPlayback(const RunPlayback&) = delete;
    RunPlayback& operator=(const RunPlayback&) = delete;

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

    struct BareRun final : PlaybackTarget {
        explicit BareRun(Run& bare) : run(bare) {}
        Run& played_run() override { return run; }
        void start_played_run(bool is_daily, int64_t day, bool practice) override { run.start(is_daily, day, practice); }
        void advance_played_run(int64_t delta_microseconds) override { run.advance(delta_microseconds); }
        void apply_logged_input(const RunInput& input) override { run.apply(input); }
        Run& run;
    };

    std::optional<BareRun> bare_;
    PlaybackTarget& target_;
    Run& game_;
    FrameClock& clock_;
    const RunLog& log_;
    size_t frame_ = 0;
    size_t next_input_ = 0;
};

}  // namespace glimdrop
