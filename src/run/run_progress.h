#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace glimdrop {

// What a run reads and moves of the player's progress while it is played: the Storm Charges
// that the Board Flush spends, the first-run tutorial, the first steps (each pays a charge),
// and the milestones whose bursts a word's resolution shows. The game keeps them in its save;
// a run played without one is given a plain form.
class RunProgress {
public:
    // An achievement a word unlocked: its burst's title and pictograph.
    struct Unlock {
        std::string title;
        std::string icon;
    };

    // What decided a run when it began, as its log keeps it: the run is played back from it.
    struct Start {
        int64_t storm_charges = 0;
        bool tutorial_complete = true;
        int64_t first_step_words = 0;  // valid words toward the first step, 0 to 3
        bool first_step_words_rewarded = false;
        bool first_step_power = false;
        bool first_step_score = false;
    };

    virtual ~RunProgress() = default;

    virtual int64_t storm_charges() const = 0;
    // False, and nothing spent, when there are not that many.
    virtual bool spend_storm_charges(int64_t amount) = 0;
    virtual bool tutorial_complete() const = 0;
    virtual void complete_tutorial() = 0;
    // An accepted word's figures: the achievement it unlocked (at most one a word), if any.
    virtual std::optional<Unlock> word_accepted(int64_t word_length, int64_t combo, int64_t bombs,
                                                int64_t freezes) = 0;
    // A first step ("word", "power", "score"): its name when this one completed it (and paid a
    // Storm Charge), else "".
    virtual std::string first_step(const std::string& event) = 0;
    // An accepted word's share of the week's goal: true when this word completed the goal.
    virtual bool weekly_word(int64_t word_length, bool column_clear, bool any_power) = 0;
    // A run played back from its log: the progress stands as it stood when the run began.
    virtual void replay_from(const Start& start) = 0;
};

}  // namespace glimdrop
