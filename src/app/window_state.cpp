#include "app/window_state.h"

#include <QByteArray>
#include <QSettings>
#include <QWidget>

namespace glimdrop {

bool WindowState::restore(QWidget& window, QSettings& settings) {
    const QByteArray geometry = settings.value(GEOMETRY_KEY).toByteArray();
    if (geometry.isEmpty() || !window.restoreGeometry(geometry)) return false;
    // restoreGeometry brings back full screen too; the setting of our own decides, so that a
    // geometry written by another Qt version can't leave the window full screen by surprise.
    const bool full_screen = settings.value(FULL_SCREEN_KEY, false).toBool();
    Qt::WindowStates state = window.windowState() & ~Qt::WindowFullScreen;
    if (full_screen) state |= Qt::WindowFullScreen;
    window.setWindowState(state);
    return true;
}

void WindowState::save(const QWidget& window, QSettings& settings) {
    settings.setValue(GEOMETRY_KEY, window.saveGeometry());
    settings.setValue(FULL_SCREEN_KEY, window.isFullScreen());
    settings.sync();
}

}  // namespace glimdrop
