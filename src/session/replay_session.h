#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/clock.h"
#include "session/game_manager.h"
#include "session/replay_controls.h"
#include "replay/run_log.h"
#include "replay/run_playback.h"

namespace glimdrop {

// A run played back in the window from its log: the real frame loop's time, times the speed,
// is spent on the log's frames (never split: a log frame plays whole, when the time for it has
// come), so the run goes exactly as it went at 1x, 2x or 4x. Paused, no frame plays. Once the
// log's frames are played the controller goes on with the real frames (the results screen's
// animations). The music keeps its own pace: it is fed once a window frame, whatever the
// speed, and while paused. The controller must record nothing: no save file, no log store, no
// submitter.
class ReplaySession final : public ReplayControls {
public:
    ReplaySession(GameManager& game, FrameClock& clock, RunLog log, std::function<void()> on_leave);
    ~ReplaySession() override;

    bool start(std::string& error);
    // One frame of the window's loop.
    void frame(int64_t delta_microseconds);
    bool done() const { return playback_.done(); }
    // Log frames played so far.
    size_t log_frame() const { return playback_.frame(); }

    bool paused() const override { return paused_; }
    int speed() const override { return speed_; }
    void toggle_pause() override { paused_ = !paused_; }
    void set_speed(int speed) override;
    void leave() override;

private:
    GameManager& game_;
    FrameClock& clock_;
    RunLog log_;
    RunPlayback playback_;
    std::function<void()> on_leave_;
    int64_t budget_ = 0;
    bool paused_ = false;
    int speed_ = 1;
};

}  // namespace glimdrop
