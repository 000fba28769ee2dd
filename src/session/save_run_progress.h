#pragma once

#include <functional>

#include "persistence/save_manager.h"
#include "run/run_progress.h"
#include "run/run_rules.h"

namespace glimdrop {

// The player's progress as the save keeps it: every change a run makes goes to the save's
// record operations at once.
class SaveRunProgress : public RunProgress {
public:
    // `today`: the device's day number, read afresh at every word (the week's goal is the
    // goal of the day the word is made on). Both must outlive this.
    SaveRunProgress(SaveManager& saves, std::function<int64_t()> today) : saves_(saves), today_(std::move(today)) {}

    int64_t storm_charges() const override { return saves_.storm_charges(); }
    bool spend_storm_charges(int64_t amount) override { return saves_.spend_storm_charges(amount); }
    bool tutorial_complete() const override { return saves_.tutorial_complete(); }
    void complete_tutorial() override { saves_.complete_tutorial(); }
    std::optional<Unlock> word_accepted(int64_t word_length, int64_t combo, int64_t bombs, int64_t freezes) override;
    std::string first_step(const std::string& event) override { return saves_.record_first_step(event); }
    bool weekly_word(int64_t word_length, bool column_clear, bool any_power) override;
    // The save's record in memory takes the start's charges, tutorial and first steps.
    void replay_from(const Start& start) override;

    // This week's goal, by the device's date now.
    WeeklyGoal weekly_goal() const { return weekly_goal_for_day(today_()); }

private:
    SaveManager& saves_;
    std::function<int64_t()> today_;
};

}  // namespace glimdrop
