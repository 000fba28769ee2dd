#pragma once

#include "replay/run_log.h"
#include "run/run.h"

namespace glimdrop {

// What a log claims of its run, read off the run where it stands: what the game writes at a
// run's end, and what a replay compares with the claim.
inline RunLogResult run_result(const Run& run) {
    RunLogResult result;
    result.score = run.score();
    result.words = run.words_made();
    result.duration_seconds = run.run_duration_seconds();
    result.featured_found = run.daily_featured_found();
    result.longest_word = run.longest_word();
    result.best_combo = run.best_combo();
    return result;
}

}  // namespace glimdrop
