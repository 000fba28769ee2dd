#pragma once

#include <cstdint>

namespace glimdrop {

// The rules in which a normal run and a Daily Challenge differ. A run is given one of the two
// (NormalRunRules, DailyRunRules) and asks it, instead of asking which kind of run it is.
class RunPolicy {
public:
    virtual ~RunPolicy() = default;
    // The seed of the run's random source: the day's for a Daily Challenge, else the one given
    // (0: from entropy).
    virtual int64_t seed(int64_t day, int64_t normal_seed) const = 0;
    // The run's first draw picks a featured word: it joins the letter supply and pays a bonus
    // once.
    virtual bool has_featured_word() const = 0;
    // The run has a clock of DAILY_DURATION that runs down, and ends when it runs out.
    virtual bool counts_down() const = 0;
    // The first-run tutorial may open at the run's start.
    virtual bool offers_tutorial() const = 0;
    // The Board Flush can be used (once a run).
    virtual bool allows_flush() const = 0;
};

}  // namespace glimdrop
