#include "replay/run_playback.h"

#include "run/run_rules.h"
#include "replay/run_log_inputs.h"

namespace glimdrop {

RunPlayback::RunPlayback(Run& run, FrameClock& clock, const RunLog& log)
    : bare_(std::in_place, run), target_(*bare_), game_(run), clock_(clock), log_(log) {}

RunPlayback::RunPlayback(PlaybackTarget& target, FrameClock& clock, const RunLog& log)
    : target_(target), game_(target.played_run()), clock_(clock), log_(log) {}

bool RunPlayback::start(std::string& error) {
    const RunLogHeader& h = log_.header;
    if (h.word_list_version != DictionaryService::VERSION || h.word_list_hash != game_.dictionary().content_hash) {
        error = "the log was played with another word list (" + h.word_list_version + ")";
        return false;
    }
    const bool daily = h.kind != RunLogHeader::BoardKind::NORMAL;
    if (daily && h.seed != static_cast<uint64_t>(daily_seed(h.day))) {
        error = "the log's seed is not its day's";
        return false;
    }
    if (!daily && (h.seed == 0 || h.seed > static_cast<uint64_t>(INT64_MAX))) {
        error = "the log's seed cannot seed a run";
        return false;
    }

    // What the save held when the run started and the run reads while it plays.
    RunProgress::Start start;
    start.storm_charges = h.storm_charges;
    start.tutorial_complete = !h.tutorial_shown;
    start.first_step_words = h.first_step_words;
    start.first_step_words_rewarded = h.first_step_words_rewarded;
    start.first_step_power = h.first_step_power;
    start.first_step_score = h.first_step_score;
    game_.progress().replay_from(start);
    // The run's time begins at the phase it began at; the wall clock is left as it is.
    clock_.set_microseconds(1'000'000'000 + h.clock_phase);
    game_.set_time_microseconds(1'000'000'000 + h.clock_phase);
    frame_ = 0;
    next_input_ = 0;

    game_.set_normal_run_seed(daily ? 0 : static_cast<int64_t>(h.seed));
    target_.start_played_run(daily, h.day, h.kind == RunLogHeader::BoardKind::PRACTICE);
    return true;
}

void RunPlayback::apply_due_inputs() {
    while (next_input_ < log_.inputs.size() && log_.inputs[next_input_].frame <= frame_) {
        target_.apply_logged_input(RunLogInputs::input(log_.inputs[next_input_]));
        ++next_input_;
    }
}

bool RunPlayback::step() {
    apply_due_inputs();
    if (done()) return false;
    const uint32_t delta = log_.deltas[frame_];
    ++frame_;
    clock_.advance(delta);
    target_.advance_played_run(delta);
    // The inputs after the last frame (the run ended at a press) come with it.
    if (done()) apply_due_inputs();
    return true;
}

}  // namespace glimdrop
