#pragma once

#include "run/run_progress.h"

namespace glimdrop {

// The player's progress held in memory only, for a run played without a save (a run log
// checked on the server): the Storm Charges, the tutorial and the first steps move as the save
// moves them; no word unlocks an achievement and no week has a goal, since neither changes
// what a run scores.
class PlainRunProgress : public RunProgress {
public:
    int64_t storm_charges() const override { return start_.storm_charges; }
    bool spend_storm_charges(int64_t amount) override;
    bool tutorial_complete() const override { return start_.tutorial_complete; }
    void complete_tutorial() override { start_.tutorial_complete = true; }
    std::optional<Unlock> word_accepted(int64_t, int64_t, int64_t, int64_t) override { return std::nullopt; }
    std::string first_step(const std::string& event) override;
    bool weekly_word(int64_t, bool, bool) override { return false; }
    void replay_from(const Start& start) override { start_ = start; }

private:
    Start start_;
};

}  // namespace glimdrop
