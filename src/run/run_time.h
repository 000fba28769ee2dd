#pragma once

namespace glimdrop::run_time {

// Run timers add up frame deltas; 240 frames of 1/60 s must reach 4.0 s.
inline constexpr double EPSILON = 1e-9;

inline bool reached(double elapsed, double limit) { return elapsed >= limit - EPSILON; }

}  // namespace glimdrop::run_time
