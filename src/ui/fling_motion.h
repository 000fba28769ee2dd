#pragma once

namespace glimdrop {

// How a list moves once the finger that dragged it lets go, as on a phone: it glides on at
// the speed it was thrown with and slows to a stop; thrown past an end, it runs on a little
// beyond it and a spring eases it back onto the end. Plain arithmetic over the frames'
// deltas: the speed of a drag is learnt from the offsets seen at each frame, so the same
// frames give the same glide.
class FlingMotion {
public:
    // Units a second. A lift slower than MIN_SPEED just stops; a throw is capped at MAX_SPEED;
    // a glide slower than STOP_SPEED has stopped.
    static constexpr double MIN_SPEED = 120.0;
    static constexpr double MAX_SPEED = 7000.0;
    static constexpr double STOP_SPEED = 10.0;
    // The glide's speed falls by a factor e every FRICTION_TIME seconds.
    static constexpr double FRICTION_TIME = 0.33;
    // The spring beyond an end, critically damped: the angular rate, per second.
    static constexpr double SPRING_RATE = 18.0;
    // Within this many units of the end, at rest, the glide is on the end.
    static constexpr double REST_DISTANCE = 0.5;

    // A finger takes the list at `offset`: any glide stops and a new speed is learnt.
    void hold(double offset);
    // One frame of `dt` seconds while held, ending with the list at `offset`.
    void follow(double offset, double dt);
    // The finger lets go: the glide starts at the speed learnt, if it is fast enough.
    void release();
    void stop();

    bool gliding() const { return gliding_; }
    double speed() const { return speed_; }

    // One frame of `dt` seconds of the glide from `offset`, for a list whose offset runs from
    // `lowest` to `highest`: the new offset. Beyond an end only while gliding, and only a little.
    double step(double offset, double lowest, double highest, double dt);

private:
    double speed_ = 0.0;
    double last_offset_ = 0.0;
    bool gliding_ = false;
};

}  // namespace glimdrop
