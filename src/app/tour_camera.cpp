/*
 * Stages still pictures of a live scene: the run is laid out, its animations are frozen at a
 * chosen moment, and the scene is saved as a PNG. Run events are handed out before each pose,
 * settling and shot, so the screens show what the run last did. The game must be set before a
 * board is arranged or tapped, and the screens before a board is laid out or redrawn.
 */
#include "app/tour_camera.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QGraphicsObject>
#include <QTextStream>

#include "ui/scene_shot.h"
#include "ui/screens/game_screen.h"

namespace glimdrop {

void TourCamera::pose(double seconds) {
    // What the run told is drawn first, as the frame loop would hand it over.
    if (game) game->hand_out_run_events();
    for (QGraphicsItem* item : scene.items()) {
        auto* object = dynamic_cast<QGraphicsObject*>(item);
        if (!object) continue;
        for (QAbstractAnimation* a : object->findChildren<QAbstractAnimation*>()) {
            // A group drives its members' time, so only the group itself is set. Animations posed
            // earlier keep the moment they were given.
            if (a->group() || posed_.count(a)) continue;
            a->pause();
            // Rounded to the nearest millisecond: 0.25 seconds becomes int(250.5), which is 250.
            a->setCurrentTime(int(seconds * 1000.0 + 0.5));
            posed_.insert(a);
        }
    }
}

void TourCamera::settle() {
    if (game) game->hand_out_run_events();
    for (QGraphicsItem* item : scene.items())
        if (auto* object = dynamic_cast<QGraphicsObject*>(item))
            for (QAbstractAnimation* a : object->findChildren<QAbstractAnimation*>())
                if (!a->group() && a->state() != QAbstractAnimation::Stopped) a->stop();
    // Animations that delete themselves on stopping do so through a posted event; it is delivered
    // now, so they are gone before the next shot. posed_ is then emptied, since a new animation
    // could reuse an old address and be skipped by pose.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    posed_.clear();
}

void TourCamera::shot(const QString& name, QSize size) {
    if (game) game->hand_out_run_events();
    const QString path = out.filePath(name + ".png");
    if (!SceneShot::save(scene, size, path)) {
        QTextStream(stderr) << "glimdrop: could not write " << path << "\n";
        // Stays false for the rest of the tour, while later shots are still attempted.
        ok = false;
    }
}

void TourCamera::board(std::initializer_list<const char*> columns, int64_t level) {
    settle();
    game->start_run();
    game->run().arrange([&](RunSetup& s) {
        s.level = level;
        s.board = RunSetup::board_from_picture(columns);
    });
    if (GameScreen* shown = screens->current<GameScreen>()) {
        shown->apply_level_theme();
        shown->render();
    }
}

void TourCamera::redraw() {
    if (GameScreen* shown = screens->current<GameScreen>()) shown->render();
}

void TourCamera::redraw_header() {
    if (GameScreen* shown = screens->current<GameScreen>()) shown->render_header();
}

// Both indices count from 0 and are not checked, so they must lie on the board.
TileRef TourCamera::at(int64_t column, int64_t row) { return game->run().board().columns[size_t(column)][size_t(row)]; }

void TourCamera::set_kind(int64_t column, int64_t row, TileType kind) {
    const TileRef tile = at(column, row);
    game->run().arrange([&](RunSetup& s) { s.board.edit(tile).special_type = kind; });
}

void TourCamera::tap(std::initializer_list<std::pair<int, int>> tiles) {
    // Each tile is looked up just before its tap, so an earlier tap's changes to the board count.
    for (auto [c, r] : tiles) game->run().apply(run_input::Tap{at(c, r)->tile_id});
}

}  // namespace glimdrop
