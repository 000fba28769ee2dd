#pragma once

#include <QGraphicsScene>
#include <QString>
#include <functional>
#include <memory>

#include "ui/canvas_view.h"
#include "ui/screens/screen_router.h"

namespace glimdrop {

class GameManager;

// The window a game shows in: the canvas scene, the screens on it (the controller's view for as
// long as the window stands) and the view on the desktop. The game and the replay window are
// set up the same way; each sizes and shows it as it needs.
class GameWindow {
public:
    GameWindow(GameManager& game, const std::function<QString(const QString&)>& asset_path, const QString& title);
    // The controller is told first that nothing shows it any more; then the view, the screens
    // and the scene go, in that order.
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    CanvasView& view() const { return *view_; }
    // Portrait, as tall as the primary screen allows once a title bar is counted.
    void fit_to_screen();

private:
    GameManager& game_;
    std::unique_ptr<QGraphicsScene> scene_;
    std::unique_ptr<ScreenRouter> screens_;
    std::unique_ptr<CanvasView> view_;
};

}  // namespace glimdrop
