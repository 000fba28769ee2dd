#pragma once

class QSettings;

namespace glimdrop {

// The player's wish for less movement on screen: bursts and sparks fade where they appear
// instead of flying, nothing shakes, pulses or drifts. What the game does and when stays the
// same: every effect keeps its length, and no rule waits on one anyway. A desktop preference,
// kept in the application's settings file beside the window's state, never in the save.
class ReducedMotion {
public:
    static constexpr const char* KEY = "display/reduced_motion";
    static constexpr const char* TITLE = "≈  REDUCED MOTION";
    static constexpr const char* DETAIL = "Effects fade in place; nothing shakes or flies";

    // Whether effects should keep still (false until the settings say otherwise).
    static bool on();
    // Reads the preference from `settings` and keeps them for later changes; null forgets them.
    static void attach(QSettings* settings);
    // Changes the preference, and writes it to the attached settings, if any.
    static void set(bool reduced);
};

}  // namespace glimdrop
