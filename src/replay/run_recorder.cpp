/*
 * Accumulates one run's frame deltas and inputs in a single RunLog that is reused from run to run.
 * An input carries no time of its own, only the number of deltas stored before it, so the order in
 * which callers report frames and inputs is part of the record.
 */
#include "replay/run_recorder.h"

#include "replay/run_log_inputs.h"

namespace glimdrop {

RunRecorder::RunRecorder() {
    log_.deltas.reserve(RESERVED_FRAMES);
    log_.inputs.reserve(RESERVED_INPUTS);
}

void RunRecorder::begin(const RunLogHeader& header) {
    log_.header = header;
    log_.deltas.clear();
    log_.inputs.clear();
    log_.result = RunLogResult{};
    recording_ = true;
}

void RunRecorder::abandon() {
    recording_ = false;
    log_.deltas.clear();
    log_.inputs.clear();
}

void RunRecorder::input(LoggedInput::Kind kind, int64_t value) {
    if (!recording_) return;
    // An input before the first frame gets index 0, one after three frames gets 3.
    log_.inputs.push_back(LoggedInput{static_cast<uint32_t>(log_.deltas.size()), kind, value});
}

void RunRecorder::input(const RunInput& run_input) {
    if (!recording_) return;
    const LoggedInput logged = RunLogInputs::logged(run_input);
    input(logged.kind, logged.value);
}

RunLog RunRecorder::finish(const RunLogResult& result) {
    recording_ = false;
    log_.result = result;
    return log_;
}

}  // namespace glimdrop
