// The game's players on a real sound server (a PulseAudio null sink that with_pulse_server.sh
// starts) and with no server at all (without_audio_server.sh). Each suite runs only under its
// script; the real rate of play needs the wall clock, so the music test runs the frame loop
// for real, at 60 frames a second, for a few seconds.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <vector>

#include "game/game_manager.h"
#include "game/synthesiser.h"
#include "platform/qt_audio_output.h"
#include "platform/qt_audio_system.h"

namespace glimdrop {
namespace {

struct Tick {
    qint64 msec;
    int64_t index;
};

// The controller's frame update at 60 frames a second for `seconds` of wall-clock time.
std::vector<Tick> run_frames(GameManager& game, double seconds) {
    std::vector<Tick> ticks;
    QElapsedTimer clock;
    QEventLoop loop;
    QTimer frame;
    frame.setTimerType(Qt::PreciseTimer);
    frame.setInterval(16);
    qint64 last = 0;
    clock.start();
    QObject::connect(&frame, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        game._frame_update(static_cast<double>(now - last) / 1000.0);
        last = now;
        ticks.push_back({now, game.music_sample_index});
        if (now >= static_cast<qint64>(seconds * 1000.0)) loop.quit();
    });
    frame.start();
    loop.exec();
    return ticks;
}

int64_t index_at(const std::vector<Tick>& ticks, qint64 msec) {
    for (const Tick& t : ticks)
        if (t.msec >= msec) return t.index;
    return ticks.back().index;
}

QString pactl(const QStringList& arguments) {
    QProcess p;
    p.start("pactl", arguments);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Controller {
    QTemporaryDir dir;
    QtAudioSystem audio;
    std::unique_ptr<GameManager> game;
    Controller() {
        game = std::make_unique<GameManager>(dir.filePath("save.json").toStdString(), "");
        game->audio = &audio;
        game->_setup_success_audio();
    }
};

TEST(WithServer, TwoSecondsOfMusicAreConsumedAtTheRealRate) {
    Controller c;
    const std::vector<Tick> ticks = run_frames(*c.game, 3.6);
    ASSERT_NE(c.game->music_playback, nullptr) << "the music found no device";
    // The server may hold back the first second (it fills its own buffer before it plays), so
    // the rate is taken over the two seconds after that.
    const int64_t consumed = index_at(ticks, 3500) - index_at(ticks, 1500);
    EXPECT_NEAR(static_cast<double>(consumed), 2.0 * 22050.0, 0.25 * 22050.0);
    // Never ahead of the clock by more than the buffer, never more than a buffer in a frame.
    EXPECT_LE(ticks.back().index, static_cast<int64_t>((ticks.back().msec / 1000.0 + 0.5) * 22050.0) + 2205);
    for (size_t i = 1; i < ticks.size(); ++i) ASSERT_LE(ticks[i].index - ticks[i - 1].index, 11025);
}

TEST(WithServer, TheEffectsPlayersTakeTheirSoundAtOnce) {
    Controller c;
    ASSERT_TRUE(c.game->select_audio->start());
    const int64_t free = c.game->select_audio->frames_free();
    EXPECT_GE(free, Synthesiser::TAP_FRAMES);  // a tap fits whole
    EXPECT_LE(free, 5292);                     // and never more than the 0.12 s buffer
    const std::vector<float> tap = Synthesiser::tap(true);
    EXPECT_EQ(c.game->select_audio->push(tap.data(), Synthesiser::TAP_FRAMES), Synthesiser::TAP_FRAMES);

    ASSERT_TRUE(c.game->success_audio->start());
    const int64_t chime_free = c.game->success_audio->frames_free();
    EXPECT_GT(chime_free, 0);
    EXPECT_LE(chime_free, 15435);  // 0.35 s
    const std::vector<float> chime = Synthesiser::chime();
    EXPECT_EQ(c.game->success_audio->push(chime.data(), Synthesiser::CHIME_FRAMES), chime_free);
    c.game->success_audio->stop();
    EXPECT_EQ(c.game->success_audio->frames_free(), 0);
}

TEST(WithServer, APlayerStartedAfterANewDeviceBecameTheDefaultPlaysOnIt) {
    Controller c;
    ASSERT_TRUE(c.game->music_audio->start());
    const QString module = pactl({"load-module", "module-null-sink", "sink_name=glimdrop_later"}).trimmed();
    ASSERT_FALSE(module.isEmpty());
    pactl({"set-default-sink", "glimdrop_later"});
    // Qt hears of the new default from the server; wait for that (at most five seconds).
    QElapsedTimer waited;
    waited.start();
    while (QMediaDevices::defaultAudioOutput().id() != "glimdrop_later" && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(QMediaDevices::defaultAudioOutput().id(), QByteArray("glimdrop_later"));

    ASSERT_TRUE(c.game->select_audio->start());
    const QString sinks = pactl({"list", "short", "sinks"});
    QString later_index;
    for (const QString& line : sinks.split('\n'))
        if (line.contains("glimdrop_later")) later_index = line.section('\t', 0, 0);
    ASSERT_FALSE(later_index.isEmpty()) << sinks.toStdString();
    // Each stream is listed with the sink it plays on; the newest, the tap's, is on the new one.
    const QStringList inputs = pactl({"list", "short", "sink-inputs"}).trimmed().split('\n');
    ASSERT_FALSE(inputs.isEmpty());
    EXPECT_EQ(inputs.last().section('\t', 1, 1), later_index) << inputs.join('\n').toStdString();
    EXPECT_TRUE(inputs.last().contains("44100Hz")) << inputs.last().toStdString();
    c.game->select_audio->stop();
    c.game->music_audio->stop();
    pactl({"unload-module", module});
}

// Everything written to the standard error while `body` runs.
template <typename Body>
std::string stderr_of(Body body) {
    QTemporaryDir dir;
    const QString path = dir.filePath("stderr.txt");
    std::fflush(stderr);
    const int saved = dup(2);
    const int file = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, 2);
    body();
    std::fflush(stderr);
    dup2(saved, 2);
    ::close(file);
    ::close(saved);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
}

TEST(WithoutServer, PlayersFailQuietlyAndTheGameGoesOnSilent) {
    std::unique_ptr<Controller> c;
    std::vector<Tick> ticks;
    const std::string said = stderr_of([&] {
        c = std::make_unique<Controller>();
        ticks = run_frames(*c->game, 0.3);
        c->game->_play_success_sound();
        c->game->_play_tile_tap(true);
        c->game->_frame_update(1.0 / 60.0);
    });
    EXPECT_EQ(said, "");
    EXPECT_TRUE(c->game->music_started);
    EXPECT_EQ(c->game->music_playback, nullptr);
    EXPECT_EQ(c->game->music_sample_index, 0);
    EXPECT_GE(ticks.size(), 10u);  // the frames went on at their pace: nothing blocked them
    EXPECT_EQ(c->game->success_audio->frames_free(), 0);
    const float frame[2] = {0.5f, 0.5f};
    EXPECT_EQ(c->game->select_audio->push(frame, 1), 0);
}

}  // namespace
}  // namespace glimdrop

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
