#pragma once

#include <cmath>
#include <cstdint>
#include <variant>

namespace glimdrop {

// One thing the player (or the platform) does to a run. A run changes only through these and
// the frame's delta, so a run is replayed from its seed, its deltas and this list.
namespace run_input {

// A tap on the tile with this id (WordTileData::tile_id: counted from 1 in the order the
// run's board made its tiles). A tap on a word spark tile sets the spark off.
struct Tap {
    int64_t tile_id = 0;
    bool operator==(const Tap&) const = default;
};
// SUBMIT WORD.
struct Submit {
    bool operator==(const Submit&) const = default;
};
// CLEAR: the selection is dropped.
struct Clear {
    bool operator==(const Clear&) const = default;
};
// The word spark's key: sets off the board's word spark tile, as a tap on it would.
struct WordSpark {
    bool operator==(const WordSpark&) const = default;
};
// The Board Flush button: the run asks whether to flush.
struct FlushAsked {
    bool operator==(const FlushAsked&) const = default;
};
// The answer to the Board Flush question: YES flushes, NO keeps the board.
struct FlushAnswered {
    bool yes = false;
    bool operator==(const FlushAnswered&) const = default;
};
// The pause button while the run goes on.
struct Pause {
    bool operator==(const Pause&) const = default;
};
// RESUME (or the pause button) while the pause menu is up.
struct Resume {
    bool operator==(const Resume&) const = default;
};
// The application lost, or got back, the focus.
struct FocusLost {
    bool operator==(const FocusLost&) const = default;
};
struct FocusRegained {
    bool operator==(const FocusRegained&) const = default;
};
// The first-run tutorial's NEXT (its last page's button closes it).
struct TutorialNext {
    bool operator==(const TutorialNext&) const = default;
};

}  // namespace run_input

using RunInput = std::variant<run_input::Tap, run_input::Submit, run_input::Clear, run_input::WordSpark,
                              run_input::FlushAsked, run_input::FlushAnswered, run_input::Pause, run_input::Resume,
                              run_input::FocusLost, run_input::FocusRegained, run_input::TutorialNext>;

// The frame's delta reaches a run in whole microseconds; the run turns it into seconds itself.
inline constexpr int64_t MICROSECONDS_PER_SECOND = 1'000'000;
inline double delta_seconds(int64_t delta_microseconds) {
    return static_cast<double>(delta_microseconds) / static_cast<double>(MICROSECONDS_PER_SECOND);
}
// A delta in seconds as the nearest whole microseconds, for a holder that counts its frames so.
inline int64_t whole_microseconds(double seconds) {
    return std::llround(seconds * static_cast<double>(MICROSECONDS_PER_SECOND));
}

}  // namespace glimdrop
