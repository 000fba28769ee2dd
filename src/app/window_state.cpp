#include "app/window_state.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace glimdrop {

QRect WindowState::fit_onto(const QRect& window, const QRect& available, int title_bar) {
    if (window.isEmpty() || available.isEmpty()) return window;
    const int room_w = available.width();
    const int room_h = std::max(1, available.height() - title_bar);
    QSize size = window.size();
    if (size.width() > room_w || size.height() > room_h) {
        // One factor for both sides, so a portrait window stays the same portrait.
        const double s = std::min(double(room_w) / size.width(), double(room_h) / size.height());
        size = QSize(std::max(1, int(std::floor(size.width() * s))), std::max(1, int(std::floor(size.height() * s))));
    }
    // Then moved the least that puts all of it, title bar included, on the screen.
    const int left = std::clamp(window.x(), available.left(), available.left() + room_w - size.width());
    const int top =
        std::clamp(window.y(), available.top() + title_bar, available.top() + title_bar + room_h - size.height());
    return QRect(QPoint(left, top), size);
}

bool WindowState::restore(QWidget& window, QSettings& settings) {
    const QByteArray geometry = settings.value(GEOMETRY_KEY).toByteArray();
    if (geometry.isEmpty() || !window.restoreGeometry(geometry)) return false;

    // A window kept from a larger screen: Qt trims each side on its own (or not at all), so the
    // rectangle as it was kept decides, shrunk to the screen it opens on and moved onto it. Set
    // while the window is still a window: placing it afterwards would take it out of full screen.
    QRect wanted = settings.value(NORMAL_GEOMETRY_KEY).toRect();
    if (!wanted.isValid()) wanted = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (screen == nullptr) screen = QGuiApplication::screenAt(window.geometry().center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    const bool maximized = window.windowState() & Qt::WindowMaximized;
    window.setWindowState(window.windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
    if (screen != nullptr) {
        const QRect fitted = fit_onto(wanted, screen->availableGeometry(), TITLE_BAR);
        if (fitted != window.geometry()) window.setGeometry(fitted);
    }

    // restoreGeometry brings back full screen too; the setting of our own decides, so that a
    // geometry written by another Qt version can't leave the window full screen by surprise.
    Qt::WindowStates state = window.windowState();
    if (maximized) state |= Qt::WindowMaximized;
    if (settings.value(FULL_SCREEN_KEY, false).toBool()) state |= Qt::WindowFullScreen;
    window.setWindowState(state);
    return true;
}

void WindowState::save(const QWidget& window, QSettings& settings) {
    settings.setValue(GEOMETRY_KEY, window.saveGeometry());
    settings.setValue(NORMAL_GEOMETRY_KEY,
                      window.isFullScreen() || window.isMaximized() ? window.normalGeometry() : window.geometry());
    settings.setValue(FULL_SCREEN_KEY, window.isFullScreen());
    settings.sync();
}

}  // namespace glimdrop
