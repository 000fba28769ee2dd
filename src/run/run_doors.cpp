// The run's two doors: the frame's delta and one typed input. Screens, keys and the platform
// come in through here, so that what changes a run is a list that can be written down. And what
// comes out: the events, told once and drained once a frame.

#include "run/run.h"
#include "run/keyboard_selection.h"

namespace glimdrop {

void Run::advance(int64_t delta_microseconds) {
    time_microseconds_ += delta_microseconds;
    frame_update(delta_seconds(delta_microseconds));
}

void Run::apply(const RunInput& input) {
    struct Apply {
        Run& game;
        void operator()(const run_input::Tap& tap) const {
            // A tile that has left the board (or never was) is a stale tap: nothing happens.
            if (TileRef tile = game.board_.tile_by_id(tap.tile_id)) game._tap_tile(tile);
        }
        void operator()(const run_input::Submit&) const { game._submit_word(); }
        void operator()(const run_input::Clear&) const { game._clear_selection(); }
        void operator()(const run_input::WordSpark&) const {
            if (TileRef spark = KeyboardSelection::word_spark_tile(game.board_)) game._tap_tile(spark);
        }
        void operator()(const run_input::FlushAsked&) const { game._activate_storm_flush(); }
        void operator()(const run_input::FlushAnswered& answer) const {
            if (answer.yes) {
                game._perform_storm_flush();
            } else {
                game._decline_storm_flush();
            }
        }
        void operator()(const run_input::Pause&) const {
            if (game.state_.running) game._toggle_pause();
        }
        void operator()(const run_input::Resume&) const {
            if (!game.state_.running) game._toggle_pause();
        }
        void operator()(const run_input::FocusLost&) const { game._on_focus_lost(); }
        // Nothing waits for the focus to come back: a run paused by its loss stays paused.
        void operator()(const run_input::FocusRegained&) const {}
        void operator()(const run_input::TutorialNext&) const { game._advance_tutorial(); }
    };
    std::visit(Apply{*this}, input);
}

std::vector<RunEvent> Run::drain_events() {
    std::vector<RunEvent> drained;
    drained.swap(events_);
    return drained;
}

void Run::_tell(RunEvent event) {
    // Whoever draws or plays the run reads it at the drain, once a frame.
    events_.push_back(std::move(event));
}

std::vector<int64_t> Run::_ids(const std::vector<TileRef>& tiles) {
    std::vector<int64_t> ids;
    ids.reserve(tiles.size());
    for (const TileRef& tile : tiles) ids.push_back(tile->tile_id);
    return ids;
}

}  // namespace glimdrop
