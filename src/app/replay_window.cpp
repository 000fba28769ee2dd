/*
 * Reads a run log, hands it to a ReplaySession with a clock and controller of its own, and lets a
 * frame loop feed that session the elapsed time. The session's callback quits the application, and
 * the event loop's code is then the return value.
 */
#include "app/replay_window.h"

#include <QCoreApplication>
#include <QTextStream>
#include <iostream>
#include <memory>

#include "app/frame_loop.h"
#include "app/game_window.h"
#include "session/game_manager.h"
#include "platform/qt_audio_system.h"
#include "session/replay_session.h"
#include "replay/run_log_reader.h"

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

    auto window = std::make_unique<GameWindow>(*game, asset_path, "Glimdrop — REPLAY");
    window->fit_to_screen();

    ReplaySession session(*game, clock, *reading.log, [] { QCoreApplication::quit(); });
    game->sound.make_players(game->audio);
    std::string error;
    // A log that could be read can still be refused here, before the window has been shown.
    if (!session.start(error)) {
        QTextStream(stderr) << "glimdrop: " << file << ": " << QString::fromStdString(error) << "\n";
        return 2;
    }
    window->view().show();
    FrameLoop loop([&session](int64_t delta_microseconds) { session.frame(delta_microseconds); });
    loop.start();
    const int code = QCoreApplication::exec();
    loop.stop();
    // The window was built on a reference to the controller, so it goes first. The audio system is
    // declared before the controller and outlives it.
    window.reset();
    game.reset();
    return code;
}

}  // namespace glimdrop
