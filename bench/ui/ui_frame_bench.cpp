// The heaviest frame of a run, painted the way the window paints it: a full board with a
// falling tile, a five-tile bomb blast with its sparks, a score burst and an achievement burst,
// at 1080 x 2250 device pixels on the CPU. Each frame moves every animation on by 1/120 s, lets
// the scene work out what changed and repaints that in the window's own backing store.
//
// Also at device pixel ratios 1.5 and 2 (a desktop scaled to 150% or 200%): the same 1080 x 2250
// device pixels, a window of 720 x 1500 or 540 x 1125 units. Qt takes the ratio once, as the
// application starts, so each ratio runs in a copy of this program of its own (started with
// --ratio=R), and its lines join this one's output. The yardstick beside them: one drawImage of
// a window-sized picture onto the window's backing store, what a full-window repaint costs at least.
//
// The application object lives in main() and goes before the program ends, while Qt's input
// devices and the rest of its global state still exist.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QAbstractAnimation>
#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <set>

#include "run/bomb_draws.h"
#include "session/game_manager.h"
#include "ui/canvas_view.h"
#include "ui/render_cache.h"
#include "ui/screen_kit.h"
#include "ui/screens/game_screen.h"
#include "ui/screens/screen_router.h"

using namespace glimdrop;

namespace {

// CPU time of the whole process (every thread), in milliseconds.
double process_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The device pixel ratio this copy of the program runs at.
double& ratio() {
    static double r = 1.0;
    return r;
}

struct HeavyFrame {
    QTemporaryDir dir;
    ManualClock clock;
    GameManager game{dir.filePath("save.json").toStdString(), "", &clock};
    QGraphicsScene scene{0, 0, ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT};
    ScreenRouter screens{game, scene, [](const QString& r) { return QString(GLIMDROP_SOURCE_ASSETS) + "/" + r; }};
    CanvasView view{&scene};
    std::vector<QAbstractAnimation*> animations;
    int paints = 0;

    HeavyFrame() {
        game.view = &screens;
        game.saves.load_data();
        game.saves.complete_tutorial();
        screens.attach(&view);
        view.resize(int(std::lround(1080 / ratio())), int(std::lround(2250 / ratio())));
        view.show();
        QObject::connect(&view, &CanvasView::painted, [this] { ++paints; });

        game.start_run();
        const char* letters = "STARLINGQEONIMPDCAUBERTHWAYSOLIVENKFX";
        const TileType kinds[] = {TileType::NORMAL,       TileType::DOUBLE_SCORE, TileType::NORMAL,
                                  TileType::FREEZE,       TileType::NORMAL,       TileType::BOMB,
                                  TileType::TRIPLE_SCORE, TileType::COLUMN_CLEAR};
        game.run().arrange([&](RunSetup& s) {
            s.board = BoardManager();
            int k = 0;
            TileRef last;
            for (int r = 0; r < 10; ++r)
                for (int c = 0; c < 6; ++c, ++k) {
                    const char l = letters[k % 37];
                    last = s.board.place(l == 'Q' ? "QU" : std::string(1, l), c);
                    s.board.edit(last).special_type = kinds[k % 8];
                    s.board.edit(last).selected = k % 9 == 4;
                }
            s.board.edit(last).falling = true;
            s.last_spawned_id = last->tile_id;
        });
        screens.current<GameScreen>()->render();

        // Five tiles from the fullest columns, as the bomb picks them.
        const std::vector<TileRef> all = game.run().board().all_tiles();
        // Their blast as the run draws it (run/bomb_draws.h), and an achievement, as the run tells them.
        std::vector<BombBlast> blasts;
        game.run().arrange([&](RunSetup& s) {
            blasts = BombDraws::blasts(s.board, {all[9], all[19], all[29], all[39], all[49]}, s.random.rng);
        });
        game.hand_out_run_events();
        game.view->show_run_events({run_event::BombBlasted{blasts}, run_event::Achievement{"WORDSMITH", "🏆"}});
        run_event::WordScored scored;
        scored.points = 1240;
        scored.multiplier = true;
        game.view->show_run_events({scored});
        game.run().arrange([&](RunSetup& s) { s.bomb_animating = true; });  // as while a blast plays: the run stands still

        std::set<QAbstractAnimation*> seen;
        for (QGraphicsItem* item : scene.items())
            if (auto* object = dynamic_cast<QGraphicsObject*>(item))
                for (QAbstractAnimation* a : object->findChildren<QAbstractAnimation*>())
                    if (!a->group() && seen.insert(a).second) {
                        a->pause();
                        animations.push_back(a);
                    }
        QApplication::processEvents();
    }

    // Moves every animation to `msec`, kept within its own run so that nothing finishes.
    void pose(int msec) {
        for (QAbstractAnimation* a : animations) a->setCurrentTime(std::min(msec % 2000, a->totalDuration() - 1));
    }
};

void frame_times(benchmark::State& state, bool cached) {
    RenderCache::raise_limit();
    RenderCache::set_enabled(cached);
    HeavyFrame frame;
    const int64_t made_before = RenderCache::bytes_made();
    std::vector<double> ms;
    int t = 0;
    const double cpu_before = process_cpu_ms();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        t = (t + 8) % 640;  // the blast's flight, frame by frame at 120 Hz
        frame.pose(t);
        frame.game.advance(8333);  // the run recording its frame, as in the window
        QApplication::processEvents();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // Every thread's CPU for one frame: above the frame's own time when helper threads paint too.
    state.counters["process_cpu_ms"] = (process_cpu_ms() - cpu_before) / double(ms.size());
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))];
    state.counters["paints"] = frame.paints;
    state.counters["ratio"] = frame.view.devicePixelRatioF();
    // Per million device pixels of the window, to set the ratios side by side.
    const QSize device = frame.view.size() * frame.view.devicePixelRatioF();
    state.counters["median_ms_per_Mpx"] = ms[ms.size() / 2] / (double(device.width()) * device.height() / 1e6);
    // Pictures made while the frames ran, and in all (the first frame draws every layer once).
    state.counters["frames_new_MB"] = double(RenderCache::bytes_made() - made_before) / 1e6;
    state.counters["pictures_MB"] = double(RenderCache::bytes_made()) / 1e6;
    RenderCache::set_enabled(true);
}

void BM_HeaviestFrameCached(benchmark::State& state) { frame_times(state, true); }
void BM_HeaviestFrameUncached(benchmark::State& state) { frame_times(state, false); }

// One picture as large as the window drawn over all of it on the window's own backing store:
// opaque (a copy, as the static layers are kept) and with alpha (blended).
void full_window_draw(benchmark::State& state, bool opaque) {
    QWidget window;
    window.resize(1080, 2250);
    window.show();
    QApplication::processEvents();
    QPaintDevice* device = window.backingStore()->paintDevice();
    QImage picture(1080, 2250, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    picture.fill(opaque ? QColor(16, 24, 39) : QColor(40, 80, 160, 200));
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QPainter p(device);
        p.drawImage(QPoint(0, 0), picture);
        p.end();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["median_ms_per_Mpx"] = ms[ms.size() / 2] / (1080.0 * 2250.0 / 1e6);
}

void BM_FullWindowDrawImageOpaque(benchmark::State& state) { full_window_draw(state, true); }
void BM_FullWindowDrawImageBlended(benchmark::State& state) { full_window_draw(state, false); }

void register_frames() {
    const std::string at = ratio() == 1.0 ? "" : "/ratio:" + QString::number(ratio()).toStdString();
    benchmark::RegisterBenchmark(("BM_HeaviestFrameCached" + at).c_str(), BM_HeaviestFrameCached)
        ->Iterations(400)
        ->Unit(benchmark::kMillisecond);
    if (ratio() != 1.0) return;
    benchmark::RegisterBenchmark("BM_HeaviestFrameUncached", BM_HeaviestFrameUncached)
        ->Iterations(100)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FullWindowDrawImageOpaque", BM_FullWindowDrawImageOpaque)
        ->Iterations(200)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FullWindowDrawImageBlended", BM_FullWindowDrawImageBlended)
        ->Iterations(200)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // --ratio=R: this copy paints at device pixel ratio R (and only the heaviest frame).
    std::vector<char*> rest;
    bool one_ratio = false;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--ratio=", 0) == 0) {
            ratio() = std::stod(a.substr(8));
            one_ratio = true;
        } else
            rest.push_back(argv[i]);
    }
    argc = int(rest.size());
    rest.push_back(nullptr);
    argv = rest.data();
    if (ratio() != 1.0) {
        qputenv("QT_SCALE_FACTOR", QByteArray::number(ratio()));
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "1");
    }
    int qt_argc = 1;
    char name[] = "ui_frame_bench";
    char* qt_argv[] = {name, nullptr};
    QApplication app(qt_argc, qt_argv);
    // The other ratios first, each in a copy of its own with the same benchmark options.
    if (!one_ratio) {
        for (const char* r : {"1.5", "2"}) {
            QStringList arguments{QStringLiteral("--ratio=") + r};
            for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
            QProcess copy;
            copy.setProcessChannelMode(QProcess::ForwardedChannels);
            copy.start(QCoreApplication::applicationFilePath(), arguments);
            copy.waitForFinished(-1);
            std::fflush(stdout);
        }
    }
    register_frames();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
