#pragma once

// A real controller with the real game screen on an offscreen scene, time stepped by hand.
#include <QCoreApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QTemporaryDir>
#include <memory>

#include "session/game_manager.h"
#include "ui/board_view.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/screen_kit.h"
#include "ui/screens/game_screen.h"
#include "ui/screens/screen_router.h"
#include "ui/tile_view.h"

#include "../session/run_moments.h"

namespace glimdrop::test {

struct GameScreenFixture {
    QTemporaryDir dir;
    ManualClock clock;
    std::unique_ptr<GameManager> game;
    QGraphicsScene scene{0, 0, ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT};
    std::unique_ptr<ScreenRouter> router;

    GameScreenFixture() {
        clock.unix_seconds = 20000.0 * 86400.0 + 3600.0;
        game = std::make_unique<GameManager>(dir.filePath("glimdrop_save.json").toStdString(), "", &clock);
        router = std::make_unique<ScreenRouter>(
            *game, scene, [](const QString& relative) { return QString(GLIMDROP_SOURCE_ASSETS) + "/" + relative; });
        game->view = router.get();
        game->saves.load_data();
        game->saves.complete_tutorial();
    }
    ~GameScreenFixture() {
        game->view = nullptr;
        router.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A normal run whose board holds `heights[c]` tiles in column c, lettered from `letters`.
    void run_with(std::initializer_list<int> heights, const std::string& letters = "TEASRONIL") {
        game->start_run();
        game->run().arrange([&](RunSetup& s) { s.board = BoardManager(); });
        size_t k = 0;
        int c = 0;
        for (int h : heights) {
            for (int i = 0; i < h; ++i) {
                const char letter = letters[k++ % letters.size()];
                game->run().place_tile(letter == 'Q' ? std::string("QU") : std::string(1, letter), c);
            }
            ++c;
        }
        screen()->render();
    }
    // From now on no new tile falls (the other timers run on).
    void hold_new_tiles() { game->run().arrange([&](RunSetup& s) { s.incoming_freeze_remaining = 1e9; }); }
    // The next tile falls now: one frame of a microsecond, with the tile due and nothing held.
    void spawn_next_tile() {
        game->run().arrange(testing::make_next_tile_due);
        micro_frame();
    }
    // Ends a going run through its frame (run_moments.h).
    void end_run() {
        game->run().arrange(testing::make_run_end_in_next_frame);
        micro_frame();
    }
    // One frame of a microsecond, handed out as the frame loop does.
    void micro_frame() {
        game->frame_update(delta_seconds(1));
        game->hand_out_run_events();
    }
    void frames(double seconds, double step = 0.1) {
        for (double t = 0.0; t < seconds - 1e-9; t += step) {
            pass(step);
            // The frame's delta ends where the clock then stands.
            game->run().set_time_microseconds(clock.msec * 1000 - whole_microseconds(step));
            game->frame_update(step);
            game->hand_out_run_events();  // as the frame loop does
        }
    }
    // The clock and the run's time move on by `seconds`, with no frame.
    void pass(double seconds) {
        clock.advance(seconds);
        game->run().set_time_microseconds(clock.msec * 1000);
    }
    // The game screen on show (null on any other screen).
    GameScreen* screen() const { return router->current<GameScreen>(); }
    BoardView* board() const { return screen() ? screen()->board_panel.data() : nullptr; }
    TileRef tile(int column, int row) const { return game->run().board().columns[size_t(column)][size_t(row)]; }
    // The run's tile made a tile of this kind, through the run's arrange.
    void set_kind(const TileRef& t, TileType kind) {
        game->run().arrange([&](RunSetup& s) { s.board.edit(t).special_type = kind; });
    }
    // Where a tile's square is on the canvas.
    QPointF centre_of(int column, int row) const {
        const QRectF square = board()->geometry().square(column, row);
        return board()->mapToScene(square.center());
    }

    // The texts of every label on the screen on show.
    QStringList screen_texts() const {
        QStringList out;
        for (QGraphicsItem* item : scene.items())
            if (auto* label = dynamic_cast<Label*>(item); label && label->isVisible() && label->scene())
                out << label->text();
        return out;
    }
    // The button captioned `caption` on the screen on show.
    Button* button(const QString& caption) const {
        for (QGraphicsItem* item : scene.items())
            if (auto* b = dynamic_cast<Button*>(item); b && b->isVisible() && b->scene() && b->caption() == caption)
                return b;
        return nullptr;
    }
    // Deletes at once the items a screen change let go (they wait for the event loop otherwise).
    static void discard_pending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

}  // namespace glimdrop::test
