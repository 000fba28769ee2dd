// Glimdrop: the window onto the canvas, the frame loop that drives the controller, and the
// platform's notices.

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTextStream>
#include <memory>

#include "app/app_options.h"
#include "app/data_folder_check.h"
#include "app/first_frame_probe.h"
#include "app/frame_loop.h"
#include "app/game_window.h"
#include "app/leaderboard_link.h"
#include "app/replay_window.h"
#include "app/screenshot_tour.h"
#include "app/single_instance.h"
#include "app/sound_render.h"
#include "app/test_report.h"
#include "app/window_state.h"
#include "dictionary/asset_locator.h"
#include "session/game_manager.h"
#include "network/leaderboard_service.h"
#include "persistence/save_manager.h"
#include "platform/qt_audio_system.h"
#include "platform/qt_http_transport.h"
#include "ui/canvas_view.h"
#include "ui/reduced_motion.h"
#include "ui/render_cache.h"
#include "ui/screen_kit.h"
#include "ui/scroll_area.h"
#include "ui/texture_cache.h"

using namespace glimdrop;

namespace {

QString asset_path(const QString& relative) {
    const auto found = AssetLocator::find(relative.toStdString());
    return found.empty() ? QString() : QString::fromStdString(found.string());
}

}  // namespace

int main(int argc, char** argv) {
    FirstFrameProbe::mark_start();
    QCoreApplication::setOrganizationName("Glimdrop");
    QCoreApplication::setApplicationName("Glimdrop");
    QGuiApplication::setDesktopFileName("glimdrop");
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const AppOptions options = AppOptions::parse(arguments);
    if (options.help_requested) {
        QTextStream(stdout) << AppOptions::help() << "\n";
        return 0;
    }
    if (!options.error.isEmpty()) {
        QTextStream(stderr) << "glimdrop: " << options.error << "\n" << AppOptions::usage() << "\n";
        return 2;
    }
    if (!options.render_kind.isEmpty()) {
        std::string error;
        if (SoundRender::write(options.render_kind.toStdString(), options.render_seconds,
                               options.render_file.toStdString(), error))
            return 0;
        QTextStream(stderr) << "glimdrop: " << QString::fromStdString(error) << "\n";
        return 1;
    }
    // A data folder that can't hold the save file is refused before any window opens.
    if (const QString problem = options.tour_dir.isEmpty() && options.replay_file.isEmpty()
                                    ? DataFolderCheck::problem(options.data_dir)
                                    : QString();
        !problem.isEmpty()) {
        QTextStream(stderr) << "glimdrop: " << problem << "\n";
        return 2;
    }
    // The tour draws without a display.
    if (!options.tour_dir.isEmpty() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    // The pictures are decoded on their own thread: the splash's while the window is made, home's
    // once the splash is on screen; every other screen's when it is first shown, so that a
    // player who never opens them never pays for them. Not before the application object: the image
    // reader asks it for its plugin paths, and reading them while it is being built crashes.
    TextureCache::shared().preload({asset_path(ScreenKit::GAME_BACKDROP), asset_path(ScreenKit::APP_ICON)});
    RenderCache::raise_limit();

    if (!options.tour_dir.isEmpty()) {
        const bool drawn = ScreenshotTour::run(options.tour_dir, asset_path);
        TextureCache::shared().stop();
        return drawn ? 0 : 1;
    }
    // A replay reads its log and nothing of the data folder: no lock, no save.
    if (!options.replay_file.isEmpty()) {
        const int code = ReplayWindow::run(options.replay_file, asset_path);
        TextureCache::shared().stop();
        return code;
    }

    // One game per data folder: a second copy brings the first to the front and leaves.
    SingleInstance instance(options.data_dir);
    if (!instance.acquire()) {
        if (instance.hand_over()) {
            QTextStream(stderr) << "glimdrop: Glimdrop is already running on this data folder; its window was "
                                   "brought to the front\n";
            TextureCache::shared().stop();
            return 0;
        }
        if (!instance.owns()) {
            QTextStream(stderr) << "glimdrop: " << instance.problem() << "\n";
            TextureCache::shared().stop();
            return 1;
        }
    } else if (!instance.problem().isEmpty()) {
        QTextStream(stderr) << "glimdrop: " << instance.problem() << "\n";
    }
    const std::string save_file = QDir(options.data_dir).filePath(SaveManager::SAVE_PATH).toStdString();
    auto audio = std::make_unique<QtAudioSystem>();  // outlives the controller's players
    // The game's clock is its frames' deltas, so that a run's log replays it to the millisecond.
    FrameClock frame_clock;
    // The logs worth keeping go beside the save, written on a thread of their own.
    RunLogStore run_logs(QDir(options.data_dir).filePath(RunLogStore::FOLDER).toStdString());
    run_logs.start_thread();
    auto game = std::make_unique<GameManager>(save_file, "", &frame_clock);
    game->run_logs = &run_logs;
    game->audio = audio.get();
    // The frame never waits on the disk: records go to the save file on a thread of their own.
    game->saves.use_writer_thread();
    // The leaderboard client, attached and subscribed before anything can end a run.
    QtHttpTransport transport(options.leaderboard_ca);
    if (!transport.ca_error().isEmpty()) QTextStream(stderr) << "glimdrop: " << transport.ca_error() << "\n";
    LeaderboardService leaderboard;
    const std::string leaderboard_url = options.leaderboard_url.toStdString();
    leaderboard.attach(&transport, [leaderboard_url] { return leaderboard_url; });
    auto leaderboard_link = std::make_unique<LeaderboardLink>(*game, leaderboard);

    // The window goes before the application object (its scene holds proxied widgets).
    auto game_window = std::make_unique<GameWindow>(*game, asset_path, "Glimdrop");
    CanvasView* window = &game_window->view();
    // As the player left it at the last quit; the first time, portrait, as tall as the screen
    // allows once the title bar is counted.
    QSettings settings;
    ReducedMotion::attach(&settings);
    if (!WindowState::restore(*window, settings)) game_window->fit_to_screen();
    new FirstFrameProbe(window);
    TextureCache::shared().preload_once_painted(window, {asset_path(ScreenKit::HOME_BACKDROP)});
    window->show();
    const auto test_report = TestReport::from_environment(*window, *game);
    QObject::connect(&instance, &SingleInstance::activation_requested, window, [window] {
        QTextStream(stderr) << "glimdrop: another copy was started on this data folder; this window comes to the "
                               "front\n";
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window->show();
        window->raise();
        window->activateWindow();
    });

    QObject::connect(&app, &QGuiApplication::applicationStateChanged, [&game](Qt::ApplicationState state) {
        game->apply(state == Qt::ApplicationActive ? RunInput{run_input::FocusRegained{}}
                                                    : RunInput{run_input::FocusLost{}});
    });

    FrameLoop loop([&game, &frame_clock](int64_t delta_microseconds) {
        frame_clock.advance(delta_microseconds);
        game->advance(delta_microseconds);
        // What the run told in this frame: to the sound and to the game screen on show.
        game->hand_out_run_events();
        // The lists' glides move with the same frames.
        ScrollArea::advance_all(delta_seconds(delta_microseconds));
    });
    // One start-up for every launch; `--start` only says what it opens in place of home.
    if (options.start == "normal") game->start_request = GameManager::StartRequest::NORMAL_RUN;
    if (options.start == "daily") game->start_request = GameManager::StartRequest::DAILY_CHALLENGE;
    game->on_start_request_declined = [] {
        QTextStream(stderr) << "glimdrop: today's Daily Challenge is already completed\n";
    };
    game->start_up();
    loop.start();
    const int code = app.exec();
    loop.stop();
    game->saves.flush();
    run_logs.flush();
    WindowState::save(*window, settings);
    ReducedMotion::attach(nullptr);
    game->view = nullptr;
    leaderboard_link.reset();
    game_window.reset();
    game.reset();
    TextureCache::shared().stop();
    return code;
}
