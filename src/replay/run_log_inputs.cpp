/*
 * Converts between the run's typed inputs and the log's pairs of kind and value, without any
 * state. A typed input survives the round trip: Tap{42} becomes {0, TAP, 42} and comes back as
 * Tap{42}, while the frame is the caller's to keep. A new kind of input needs its case in both
 * directions, besides its number in LoggedInput.
 */
#include "replay/run_log_inputs.h"

namespace glimdrop {

LoggedInput RunLogInputs::logged(const RunInput& input) {
    using Kind = LoggedInput::Kind;
    // std::visit demands that each alternative can be called with, so an input type that no
    // operator here accepts stops the build.
    struct Visit {
        LoggedInput operator()(const run_input::Tap& tap) const { return {0, Kind::TAP, tap.tile_id}; }
        LoggedInput operator()(const run_input::Submit&) const { return {0, Kind::SUBMIT, 0}; }
        LoggedInput operator()(const run_input::Clear&) const { return {0, Kind::CLEAR, 0}; }
        LoggedInput operator()(const run_input::WordSpark&) const { return {0, Kind::WORD_SPARK, 0}; }
        LoggedInput operator()(const run_input::FlushAsked&) const { return {0, Kind::FLUSH_ASKED, 0}; }
        LoggedInput operator()(const run_input::FlushAnswered& answer) const {
            return {0, Kind::FLUSH_ANSWERED, answer.yes ? 1 : 0};
        }
        LoggedInput operator()(const run_input::Pause&) const { return {0, Kind::PAUSE, 0}; }
        LoggedInput operator()(const run_input::Resume&) const { return {0, Kind::RESUME, 0}; }
        LoggedInput operator()(const run_input::FocusLost&) const { return {0, Kind::FOCUS_LOST, 0}; }
        LoggedInput operator()(const run_input::FocusRegained&) const { return {0, Kind::FOCUS_REGAINED, 0}; }
        LoggedInput operator()(const run_input::TutorialNext&) const { return {0, Kind::TUTORIAL_NEXT, 0}; }
    };
    return std::visit(Visit{}, input);
}

RunInput RunLogInputs::input(const LoggedInput& logged) {
    using Kind = LoggedInput::Kind;
    // There is no default case, so a compiler that checks switches over enums can point out a kind
    // left out.
    switch (logged.kind) {
        case Kind::TAP:
            return run_input::Tap{logged.value};
        case Kind::SUBMIT:
            return run_input::Submit{};
        case Kind::CLEAR:
            return run_input::Clear{};
        case Kind::WORD_SPARK:
            return run_input::WordSpark{};
        case Kind::FLUSH_ASKED:
            return run_input::FlushAsked{};
        case Kind::FLUSH_ANSWERED:
            // Nonzero is yes; the reader lets through just 0 and 1 for this kind.
            return run_input::FlushAnswered{logged.value != 0};
        case Kind::PAUSE:
            return run_input::Pause{};
        case Kind::RESUME:
            return run_input::Resume{};
        case Kind::FOCUS_LOST:
            return run_input::FocusLost{};
        case Kind::FOCUS_REGAINED:
            return run_input::FocusRegained{};
        case Kind::TUTORIAL_NEXT:
            return run_input::TutorialNext{};
    }
    return run_input::FocusRegained{};  // unreachable: the reader refuses unknown kinds
}

}  // namespace glimdrop
