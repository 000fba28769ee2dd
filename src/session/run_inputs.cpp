// The run's two doors as the controller keeps them: every frame's delta and every input goes
// into the run's log before the run takes it, and a replay lets only its log's inputs in.

#include "session/game_manager.h"

namespace glimdrop {

void GameManager::advance(int64_t delta_microseconds) {
    _record_frame(delta_microseconds);
    _frame_update_around_run();
    run_.advance(delta_microseconds);
}

void GameManager::hand_out_run_events() {
    // In the order told: everything to the view, each sound cue to the sound as soon as the view
    // has what came before it.
    std::vector<RunEvent> shown;
    auto show = [this, &shown] {
        if (view != nullptr && !shown.empty()) view->show_run_events(shown);
        shown.clear();
    };
    for (const RunEvent& event : run_.drain_events()) {
        shown.push_back(event);
        if (std::holds_alternative<run_event::Sound>(event)) {
            show();
            sound.hear(event);
        }
    }
    show();
}

void GameManager::apply(const RunInput& input) {
    if (replay != nullptr && !replay_input_open) return;  // a replay plays only its log
    recorder.input(input);
    run_.apply(input);
    // What the player's input did shows at once; a replay's inputs show with the window frame
    // that plays them.
    if (replay == nullptr) hand_out_run_events();
}

void GameManager::apply_logged_input(const RunInput& input) {
    replay_input_open = true;
    apply(input);
    replay_input_open = false;
}

}  // namespace glimdrop
