// What a player's desktop pays in memory: the resident size of the game's process on home, in a
// run, and after every screen has been shown once, in a window of 1080 x 2250 pixels, offscreen.
// The screens are reached as the player reaches them; the pictures come through the same
// picture cache and decoding as in the game. One measurement: resident size only grows back
// slowly after a peak, so the figures are read in this order, in one process.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QTemporaryDir>

#include "session/game_manager.h"
#include "ui/canvas_view.h"
#include "ui/render_cache.h"
#include "ui/screen_kit.h"
#include "ui/screens/daily_archive_screen.h"
#include "ui/screens/daily_history_screen.h"
#include "ui/screens/help_screen.h"
#include "ui/screens/screen_router.h"
#include "ui/screens/settings_screen.h"
#include "ui/texture_cache.h"

using namespace glimdrop;

namespace {

double resident_mib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

QString asset(const QString& relative) { return QString(GLIMDROP_SOURCE_ASSETS) + "/" + relative; }

void BM_ResidentSize(benchmark::State& state) {
    state.counters["start_MiB"] = resident_mib();
    for (auto _ : state) {
        QTemporaryDir dir;
        ManualClock clock;
        GameManager game(dir.filePath("save.json").toStdString(), "", &clock);
        QGraphicsScene scene(0, 0, ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT);
        ScreenRouter screens(game, scene, asset);
        CanvasView view(&scene);
        game.view = &screens;
        screens.attach(&view);
        view.resize(1080, 2250);
        // As the game starts: the splash's pictures and home's.
        TextureCache::shared().preload({asset(ScreenKit::GAME_BACKDROP), asset(ScreenKit::APP_ICON)});
        TextureCache::shared().preload_once_painted(&view, {asset(ScreenKit::HOME_BACKDROP)});
        view.show();
        const auto frames = [&](double seconds) {
            for (double t = 0; t < seconds; t += 1.0 / 60.0) {
                clock.advance(1.0 / 60.0);
                game.frame_update(1.0 / 60.0);
                QApplication::processEvents();
                // What the game's event loop does between frames: discarded screens go.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        };
        game.start_up();
        frames(1.4);
        game.saves.set_player_name("Memory");
        game.saves.complete_tutorial();
        game.show_home();
        frames(0.5);
        state.counters["home_MiB"] = resident_mib();

        game.start_run();
        frames(4.0);
        state.counters["run_MiB"] = resident_mib();

        // Every other screen once, as the player reaches them.
        game.show_home();
        frames(0.2);
        const std::vector<std::function<void()>> visits = {
            [&] { game.show_scores(); },
            [&] { game.show_achievements(); },
            [&] { game.show_player_profile(); },
            [&] { game.show_daily_leaderboard(); },
            [&] { game.show_normal_leaderboard(); },
            [&] { screens.show<HelpScreen>(); },
            [&] { screens.show<SettingsScreen>(); },
            [&] { screens.show<DailyHistoryScreen>(); },
            [&] { screens.show<DailyArchiveScreen>(); },
            [&] { game.start_daily_challenge(); },
            [&] { game.start_run(true); },
            [&] { screens.show_screen(screen_request::RunComplete{95}); },
            [&] {
                screens.show_screen(screen_request::DailyResults{"SILVER", 2, ""});
            },
            [&] { game.show_home(); },
        };
        for (const auto& visit : visits) {
            visit();
            frames(0.3);
        }
        state.counters["every_screen_MiB"] = resident_mib();
        state.counters["textures_MiB"] = double(TextureCache::shared().bytes_kept()) / 1048576.0;
        state.counters["pictures_MB"] = double(RenderCache::bytes_made()) / 1e6;
        game.view = nullptr;
    }
}

}  // namespace

BENCHMARK(BM_ResidentSize)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qt_argc = 1;
    char name[] = "screens_memory_bench";
    char* qt_argv[] = {name, nullptr};
    QApplication app(qt_argc, qt_argv);
    RenderCache::raise_limit();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TextureCache::shared().stop();
    return 0;
}
