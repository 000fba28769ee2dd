/*
 * Builds a scene, the screens on it and a view onto it, then makes the screens the controller's
 * view. They are made in that order because the screens and the view both take the scene.
 */
#include "app/game_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <algorithm>

#include "session/game_manager.h"
#include "ui/screen_kit.h"

namespace glimdrop {

GameWindow::GameWindow(GameManager& game, const std::function<QString(const QString&)>& asset_path,
                       const QString& title)
    : game_(game),
      scene_(std::make_unique<QGraphicsScene>(0, 0, ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT)),
      screens_(std::make_unique<ScreenRouter>(game, *scene_, asset_path)),
      view_(std::make_unique<CanvasView>(scene_.get())) {
    game_.view = screens_.get();
    screens_->attach(view_.get());
    screens_->on_quit = [] { QCoreApplication::quit(); };
    view_->setWindowTitle(title);
    view_->setWindowIcon(QIcon(asset_path(ScreenKit::APP_ICON)));
}

GameWindow::~GameWindow() {
    // The controller is held by reference and can live on, so it must not keep a pointer to the
    // screens.
    game_.view = nullptr;
    view_.reset();
    screens_.reset();
    scene_.reset();
}

void GameWindow::fit_to_screen() {
    QScreen* display = QGuiApplication::primaryScreen();
    if (display == nullptr) return;
    QSize available = display->availableGeometry().size();
    // Leaves 40 for the title bar but never goes below 300: 1040 gives 1000, 320 gives 300.
    available.setHeight(std::max(300, available.height() - 40));
    view_->resize(CanvasView::initial_size(available));
}

}  // namespace glimdrop
