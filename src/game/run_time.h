#pragma once

#include <string>
#include <string_view>

namespace glimdrop::run_time {

// Run timers add up frame deltas; 240 frames of 1/60 s must reach 4.0 s.
inline constexpr double EPSILON = 1e-9;

inline bool reached(double elapsed, double limit) { return elapsed >= limit - EPSILON; }

inline std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

inline std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace glimdrop::run_time
