/*
 * Keeps the charges and first steps in start_: a first step completed for the first time earns one
 * charge, which spend_storm_charges can then take.
 */
#include "run/plain_run_progress.h"

#include <algorithm>

namespace glimdrop {

bool PlainRunProgress::spend_storm_charges(int64_t amount) {
    // A negative amount is refused because subtracting it would add charges.
    if (amount < 0 || start_.storm_charges < amount) return false;
    start_.storm_charges -= amount;
    return true;
}

std::string PlainRunProgress::first_step(const std::string& event) {
    std::string completed;
    if (event == "word") {
        start_.first_step_words = std::min<int64_t>(3, start_.first_step_words + 1);
        // The count stops at 3, so the flag is what keeps a fourth word from earning again.
        if (start_.first_step_words >= 3 && !start_.first_step_words_rewarded) {
            start_.first_step_words_rewarded = true;
            completed = "WORD BUILDER";
        }
    } else if (event == "power" && !start_.first_step_power) {
        start_.first_step_power = true;
        completed = "POWER PLAYER";
    } else if (event == "score" && !start_.first_step_score) {
        start_.first_step_score = true;
        completed = "500 CLUB";
    }
    if (!completed.empty()) ++start_.storm_charges;
    return completed;
}

}  // namespace glimdrop
