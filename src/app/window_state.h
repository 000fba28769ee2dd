#pragma once

class QSettings;
class QWidget;

namespace glimdrop {

// The window's size, position and full-screen state, kept between launches in the
// application's settings (never in the save file, which holds the player's progress only).
class WindowState {
public:
    static constexpr const char* GEOMETRY_KEY = "window/geometry";
    static constexpr const char* FULL_SCREEN_KEY = "window/full_screen";

    // Puts a window not yet shown back as it was at the last quit: its windowed size and
    // position (moved onto a screen when that screen is gone), and full screen if it was.
    // False, with the window left as it was, when nothing usable was kept.
    static bool restore(QWidget& window, QSettings& settings);

    // Keeps the window's windowed size and position (also while it is full screen, so that
    // leaving full screen next time brings the window back to that size) and whether it is
    // full screen.
    static void save(const QWidget& window, QSettings& settings);
};

}  // namespace glimdrop
