#pragma once

namespace glimdrop {

// What the game screen offers while it plays a run back from its log: pause, the speed (1, 2
// or 4 times) and leave. The controller's `replay` points at it while a replay plays; the
// player's own presses then reach no run.
class ReplayControls {
public:
    virtual ~ReplayControls() = default;
    virtual bool paused() const = 0;
    virtual int speed() const = 0;
    virtual void toggle_pause() = 0;
    virtual void set_speed(int speed) = 0;
    virtual void leave() = 0;
};

}  // namespace glimdrop
