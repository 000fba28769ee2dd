#pragma once

#include <cstdint>

#include "replay/run_log.h"
#include "run/run_input.h"

namespace glimdrop {

// Keeps the run being played as its log, in memory: each frame's delta and each input at its
// frame. Its buffers keep their capacity from one run to the next and grow by doubling, so a
// frame costs one store and, once in a long while, an amortised growth.
class RunRecorder {
public:
    // About four minutes of frames and a few hundred inputs before the first growth.
    static constexpr size_t RESERVED_FRAMES = 16384;
    static constexpr size_t RESERVED_INPUTS = 1024;

    RunRecorder();

    // A new run: what was kept of the last one goes.
    void begin(const RunLogHeader& header);
    // Drops the run (left without an end): nothing more is kept until the next `begin`.
    void abandon();
    bool recording() const { return recording_; }

    void frame(uint32_t delta_microseconds) {
        if (recording_) log_.deltas.push_back(delta_microseconds);
    }
    void input(LoggedInput::Kind kind, int64_t value = 0);
    void input(const RunInput& input);

    // The run's end: its log with the claimed result; recording stops. The recorder's own
    // buffers are copied, not handed over, so that the next run reuses them.
    RunLog finish(const RunLogResult& result);

    const RunLog& log() const { return log_; }

private:
    RunLog log_;
    bool recording_ = false;
};

}  // namespace glimdrop
