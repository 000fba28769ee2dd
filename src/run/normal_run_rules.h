#pragma once

#include "run/run_policy.h"

namespace glimdrop {

// A normal run: no clock, no featured word; the tutorial on a first run, and the Board Flush.
class NormalRunRules final : public RunPolicy {
public:
    int64_t seed(int64_t, int64_t normal_seed) const override { return normal_seed; }
    bool has_featured_word() const override { return false; }
    bool counts_down() const override { return false; }
    bool offers_tutorial() const override { return true; }
    bool allows_flush() const override { return true; }
};

}  // namespace glimdrop
