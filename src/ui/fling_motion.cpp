/*
 * Learns a drag's speed through hold and a follow per frame; release then decides whether step
 * moves the offset on.
 */
#include "ui/fling_motion.h"

#include <algorithm>
#include <cmath>

namespace glimdrop {

void FlingMotion::hold(double offset) {
    gliding_ = false;
    speed_ = 0.0;
    last_offset_ = offset;
}

void FlingMotion::follow(double offset, double dt) {
    if (dt <= 0.0) return;
    // The latest frames count most: a finger that stops before it lifts throws nothing.
    const double seen = (offset - last_offset_) / dt;
    // From rest, 10 units in 1/60 s give 0.75 * 600 = 450; one still frame then leaves 112.5,
    // below MIN_SPEED.
    speed_ = 0.75 * seen + 0.25 * speed_;
    last_offset_ = offset;
}

void FlingMotion::release() {
    speed_ = std::clamp(speed_, -MAX_SPEED, MAX_SPEED);
    gliding_ = std::abs(speed_) >= MIN_SPEED;
    if (!gliding_) speed_ = 0.0;
}

void FlingMotion::stop() {
    gliding_ = false;
    speed_ = 0.0;
}

double FlingMotion::step(double offset, double lowest, double highest, double dt) {
    if (!gliding_ || dt <= 0.0) return offset;
    // A list with highest below lowest gets a single resting place, lowest; std::clamp needs
    // ordered bounds.
    highest = std::max(lowest, highest);
    // Small steps keep the spring steady whatever the frame rate.
    const int parts = std::max(1, int(std::ceil(dt * 240.0)));
    // A frame of 0.02 s is cut into 5 parts of 4 ms.
    const double h = dt / parts;
    const double decay = std::exp(-h / FRICTION_TIME);
    const double k = SPRING_RATE * SPRING_RATE, damping = 2.0 * SPRING_RATE;
    for (int i = 0; i < parts; ++i) {
        const double beyond = offset - std::clamp(offset, lowest, highest);
        if (beyond == 0.0) {
            speed_ *= decay;
        } else {
            speed_ += (-k * beyond - damping * speed_) * h;
        }
        offset += speed_ * h;
    }
    const double end = std::clamp(offset, lowest, highest);
    // Speed alone is not enough: at the farthest point beyond an end it passes through zero while
    // the spring still has to pull back.
    if (std::abs(speed_) < STOP_SPEED && std::abs(offset - end) < REST_DISTANCE) {
        stop();
        return end;
    }
    return offset;
}

}  // namespace glimdrop
