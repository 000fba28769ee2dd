#pragma once

#include <QDir>
#include <QGraphicsScene>
#include <QSize>
#include <initializer_list>
#include <memory>
#include <set>
#include <utility>

#include "base/clock.h"
#include "session/game_manager.h"
#include "ui/screen_kit.h"
#include "ui/screens/screen_router.h"

class QAbstractAnimation;

namespace glimdrop {

// What the screenshot tour draws with: a controller on a fixed calendar day with its screens on
// an offscreen scene, the shots it saves, and a few ways to set a run's board by hand.
class TourCamera {
public:
    static constexpr QSize PORTRAIT{1080, 2250};
    static constexpr QSize LANDSCAPE{1600, 900};
    static constexpr int64_t TOUR_DAY = 20615;  // a fixed calendar day for the Daily Challenge shots

    QDir out;
    ManualClock clock;
    std::unique_ptr<GameManager> game;
    QGraphicsScene scene{0, 0, ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT};
    std::unique_ptr<ScreenRouter> screens;
    bool ok = true;

    // Every animation started since the last pose is held `seconds` into its run.
    void pose(double seconds);
    // Finishes whatever still plays, so that a new shot starts clean.
    void settle();
    void shot(const QString& name, QSize size = PORTRAIT);

    // A normal run on a board of our own: one text per column, bottom to top ("Q" is "QU").
    void board(std::initializer_list<const char*> columns, int64_t level = 1);
    TileRef at(int64_t column, int64_t row);
    // The tile at (column, row) made a power tile of this kind, through the run's arrange.
    void set_kind(int64_t column, int64_t row, TileType kind);
    void tap(std::initializer_list<std::pair<int, int>> tiles);
    // The game screen draws the run again as it was laid out by hand: the header and the whole
    // board, or the header only.
    void redraw();
    void redraw_header();

private:
    std::set<QAbstractAnimation*> posed_;
};

}  // namespace glimdrop
