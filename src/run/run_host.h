#pragma once

#include "run/run_event.h"
#include "run/run_progress.h"

namespace glimdrop {

// What whoever holds a run adds to it: the progress it keeps, and a word at the moments the
// application acts on (the focus lost, the run left or over). A run without a host keeps its
// progress in memory.
class RunHost {
public:
    virtual ~RunHost() = default;
    // What the run reads and moves of the player's progress (null: the run's own plain one).
    virtual RunProgress* kept_progress() { return nullptr; }
    // The application lost the focus (before the run decides whether to pause).
    virtual void on_focus_lost() {}
    // The run was left (`leave`, or a new start).
    virtual void on_run_left() {}
    // The run ended: its figures and `run_duration_seconds` are final, RunEnded told.
    virtual void on_run_over() {}
};

}  // namespace glimdrop
