#include "session/replay_session.h"

#include <algorithm>

namespace glimdrop {

ReplaySession::ReplaySession(GameManager& game, FrameClock& clock, RunLog log, std::function<void()> on_leave)
    : game_(game), clock_(clock), log_(std::move(log)), playback_(game_, clock_, log_), on_leave_(std::move(on_leave)) {
    game_.replay = this;
}

ReplaySession::~ReplaySession() {
    if (game_.replay == this) game_.replay = nullptr;
}

bool ReplaySession::start(std::string& error) { return playback_.start(error); }

void ReplaySession::set_speed(int speed) {
    if (speed == 1 || speed == 2 || speed == 4) speed_ = speed;
}

void ReplaySession::leave() {
    if (on_leave_) on_leave_();
}

void ReplaySession::frame(int64_t delta_microseconds) {
    // The sound goes at the window's pace, not the run's: the music and the rest of a cue are
    // topped up once a window frame, paused or not, at any speed (the players only take what
    // their device played). The run's cues start in the window frame whose log frames told them.
    game_.sound.feed_music();
    game_.sound.feed_effects();
    if (playback_.done()) {
        clock_.advance(delta_microseconds);
        game_.advance(delta_microseconds);
        game_.hand_out_run_events();
        return;
    }
    if (paused_) {
        game_.hand_out_run_events();
        return;
    }
    budget_ += delta_microseconds * speed_;
    // At most a few log frames for one window frame, so that a stall never plays a burst.
    for (int played = 0; played < 8 && !playback_.done(); ++played) {
        const int64_t next = log_.deltas[playback_.frame()];
        if (budget_ < next) break;
        budget_ -= next;
        playback_.step();
    }
    // Behind after a stall of the window: catch up no more than a fifth of a second, but always
    // enough for the next frame of the log, however long it was.
    if (!playback_.done()) budget_ = std::min<int64_t>(budget_, std::max<int64_t>(200'000, log_.deltas[playback_.frame()]));
    // What the log's frames told: once a window frame, to the sound and the screen.
    game_.hand_out_run_events();
}

}  // namespace glimdrop
