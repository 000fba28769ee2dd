#include "app/replay_window.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTextStream>
#include <iostream>
#include <memory>

#include "app/frame_loop.h"
#include "session/game_manager.h"
#include "platform/qt_audio_system.h"
#include "session/replay_session.h"
#include "replay/run_log_reader.h"
#include "ui/canvas_view.h"
#include "ui/screen_kit.h"
#include "ui/screens/screen_router.h"

namespace glimdrop {

int ReplayWindow::run(const QString& file, const std::function<QString(const QString&)>& asset_path) {
    const RunLogReader::Reading reading = RunLogReader::read_file(file.toStdString());
    if (!reading.log) {
        QTextStream(stderr) << "glimdrop: " << file << ": " << QString::fromStdString(reading.error) << "\n";
        return 2;
    }
    FrameClock clock;
    auto audio = std::make_unique<QtAudioSystem>();
    // No save file, no log store, no score submitter, no leaderboard.
    auto game = std::make_unique<GameManager>("", "", &clock);
    game->audio = audio.get();
    game->run().load_dictionary();

    auto scene = std::make_unique<QGraphicsScene>(0, 0, ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT);
    auto screens = std::make_unique<ScreenRouter>(*game, *scene, asset_path);
    game->view = screens.get();
    auto window = std::make_unique<CanvasView>(scene.get());
    screens->attach(window.get());
    screens->on_quit = [] { QCoreApplication::quit(); };
    window->setWindowTitle("Glimdrop — REPLAY");
    window->setWindowIcon(QIcon(asset_path(ScreenKit::APP_ICON)));
    if (QScreen* display = QGuiApplication::primaryScreen()) {
        QSize available = display->availableGeometry().size();
        available.setHeight(std::max(300, available.height() - 40));
        window->resize(CanvasView::initial_size(available));
    }

    ReplaySession session(*game, clock, *reading.log, [] { QCoreApplication::quit(); });
    game->sound.make_players(game->audio);
    std::string error;
    if (!session.start(error)) {
        QTextStream(stderr) << "glimdrop: " << file << ": " << QString::fromStdString(error) << "\n";
        game->view = nullptr;
        return 2;
    }
    window->show();
    FrameLoop loop([&session](int64_t delta_microseconds) { session.frame(delta_microseconds); });
    loop.start();
    const int code = QCoreApplication::exec();
    loop.stop();
    game->view = nullptr;
    window.reset();
    screens.reset();
    scene.reset();
    game.reset();
    return code;
}

}  // namespace glimdrop
