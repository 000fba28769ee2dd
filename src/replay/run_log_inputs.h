#pragma once

#include "replay/run_log.h"
#include "run/run_input.h"

namespace glimdrop {

// The run's typed inputs as the log writes them down (a kind and a value), and back.
class RunLogInputs {
public:
    // The kind and the value; the frame is left 0 for the caller.
    static LoggedInput logged(const RunInput& input);
    static RunInput input(const LoggedInput& logged);
};

}  // namespace glimdrop
