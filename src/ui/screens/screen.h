#pragma once

#include <QObject>
#include <QPointF>
#include <QString>

class QKeyEvent;

namespace glimdrop {

class GameManager;
class ScreenKit;
class ScreenRouter;
class UiItem;

// One whole screen. The router makes it, discards the previous screen, then calls `build`, which
// lays the screen's layers and rows under the screen root with the kit (a container first,
// then the rows into the column it returns). The screen's items belong to the root: the next
// screen change discards them with the screen, so a screen keeps its elements as QPointers.
//
// A new screen is one class like this one (see home_screen for a small example), opened with
// `router().show<TheScreen>(...)` from a button, or, when the controller opens it, through one
// entry in the router's table (screen_router.cpp).
class Screen : public QObject {
    Q_OBJECT
public:
    explicit Screen(ScreenRouter& router);
    ~Screen() override;

    virtual void build() = 0;
    // Every press of the left button (or a touch) on the window passes here before the controls,
    // at its place on the canvas. False lets it go on to the controls.
    virtual bool press(const QPointF& canvas_point) {
        (void)canvas_point;
        return false;
    }
    // Every key pressed on the window passes here first. True: the key was the screen's and goes
    // no further.
    virtual bool key(QKeyEvent* event) {
        (void)event;
        return false;
    }

    ScreenRouter& router() const { return router_; }
    GameManager& game() const;
    const ScreenKit& kit() const;
    UiItem* root() const;

private:
    ScreenRouter& router_;
};

}  // namespace glimdrop
