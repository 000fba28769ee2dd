#pragma once

#include <QRect>

class QSettings;
class QWidget;

namespace glimdrop {

// The window's size, position and full-screen state, kept between launches in the
// application's settings (never in the save file, which holds the player's progress only).
class WindowState {
public:
    static constexpr const char* GEOMETRY_KEY = "window/geometry";
    static constexpr const char* FULL_SCREEN_KEY = "window/full_screen";
    // The windowed rectangle as the player left it, before any screen trimmed it.
    static constexpr const char* NORMAL_GEOMETRY_KEY = "window/normal_geometry";
    // Room kept above a window for the title bar the desktop adds.
    static constexpr int TITLE_BAR = 40;

    // Puts a window not yet shown back as it was at the last quit: its windowed size and
    // position (moved onto a screen when that screen is gone), and full screen if it was.
    // A window that does not fit the screen it opens on is shrunk to fit, keeping its shape,
    // and moved onto it. False, with the window left as it was, when nothing usable was kept.
    static bool restore(QWidget& window, QSettings& settings);

    // Keeps the window's windowed size and position (also while it is full screen, so that
    // leaving full screen next time brings the window back to that size) and whether it is
    // full screen.
    static void save(const QWidget& window, QSettings& settings);

    // `window` shrunk (one factor for both sides) to fit `available` with `title_bar` pixels
    // kept above it, then moved the least that puts it inside.
    static QRect fit_onto(const QRect& window, const QRect& available, int title_bar);
};

}  // namespace glimdrop
