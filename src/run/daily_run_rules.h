#pragma once

#include "run/run_policy.h"
#include "run/run_rules.h"

namespace glimdrop {

// A Daily Challenge, counted or practice: the day's seed and featured word, three minutes on the
// clock, no tutorial and no Board Flush.
class DailyRunRules final : public RunPolicy {
public:
    int64_t seed(int64_t day, int64_t) const override { return daily_seed(day); }
    bool has_featured_word() const override { return true; }
    bool counts_down() const override { return true; }
    bool offers_tutorial() const override { return false; }
    bool allows_flush() const override { return false; }
};

}  // namespace glimdrop
