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
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "session/game_manager.h"
#include "session/synthesiser.h"
#include "platform/qt_audio_output.h"
#include "platform/qt_audio_system.h"

namespace glimdrop {
namespace {

struct Tick {
    qint64 msec;
    int64_t index;
};

// The controller's frame update at 60 frames a second for at most `seconds` of wall-clock
// time, or until `done` says so.
std::vector<Tick> run_frames(GameManager& game, double seconds,
                             const std::function<bool(const std::vector<Tick>&)>& done = {}) {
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
        game.frame_update(static_cast<double>(now - last) / 1000.0);
        last = now;
        ticks.push_back({now, game.sound.music_sample_index()});
        if (now >= static_cast<qint64>(seconds * 1000.0) || (done && done(ticks))) loop.quit();
    });
    frame.start();
    loop.exec();
    return ticks;
}

// When the first pushed frame was consumed: the first tick at which the stream took more than
// it took when it opened; -1 for never.
qint64 consumption_began(const std::vector<Tick>& ticks) {
    for (const Tick& t : ticks)
        if (t.index > ticks.front().index) return t.msec;
    return -1;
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
        game->sound.make_players(game->audio);
    }
};

TEST(WithServer, TwoSecondsOfMusicAreConsumedAtTheRealRate) {
    Controller c;
    // The server may hold back the start of play for up to a second or so while it fills its
    // own buffer; the two seconds are counted from the first frame it consumed.
    const std::vector<Tick> ticks = run_frames(*c.game, 8.0, [](const std::vector<Tick>& so_far) {
        const qint64 began = consumption_began(so_far);
        return began >= 0 && so_far.back().msec >= began + 2100;
    });
    ASSERT_NE(c.game->sound.music_playback(), nullptr) << "the music found no device";
    const qint64 began = consumption_began(ticks);
    ASSERT_GE(began, 0) << "the server consumed nothing in eight seconds";
    const int64_t consumed = index_at(ticks, began + 2000) - index_at(ticks, began);
    // One step of the server's requests (about a quarter of a second) either way.
    EXPECT_NEAR(static_cast<double>(consumed), 2.0 * 22050.0, 0.3 * 22050.0);
    // Never more than a buffer in a frame.
    for (size_t i = 1; i < ticks.size(); ++i) ASSERT_LE(ticks[i].index - ticks[i - 1].index, 11025);
}

// The loudest sample on the null sink while `player` plays a steady 440 Hz tone of amplitude 0.5
// for 0.4 s, recorded from the sink's monitor.
double recorded_peak(AudioOutput& player, int64_t frames_per_second) {
    QProcess recorder;
    recorder.start("parec",
                   {"--device=glimdrop_null.monitor", "--format=float32le", "--channels=2", "--rate=44100", "--raw"});
    EXPECT_TRUE(recorder.waitForStarted(10000));
    // The recording has begun once the monitor's first (silent) samples arrive.
    QElapsedTimer connecting;
    connecting.start();
    while (recorder.bytesAvailable() == 0 && connecting.elapsed() < 10000) recorder.waitForReadyRead(100);
    EXPECT_GT(recorder.bytesAvailable(), 0) << "parec recorded nothing";
    std::vector<float> all;
    const auto frames = static_cast<int64_t>(0.4 * static_cast<double>(frames_per_second));
    for (int64_t n = 0; n < frames; ++n) {
        const auto value = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(n) /
                                                             static_cast<double>(frames_per_second)));
        all.push_back(value);
        all.push_back(value);
    }
    EXPECT_TRUE(player.start());
    const int64_t empty = player.frames_free();
    size_t next = 0;
    QEventLoop loop;
    QTimer feed;
    QElapsedTimer clock;
    clock.start();
    qint64 all_pushed_at = 0;
    feed.setInterval(10);
    QObject::connect(&feed, &QTimer::timeout, [&] {
        const auto left = static_cast<int64_t>((all.size() - next) / 2);
        const int64_t take = std::min(left, player.frames_free());
        if (take > 0) next += 2 * static_cast<size_t>(player.push(all.data() + next, take));
        // Everything pushed and played: the buffer as empty as it was at the start.
        if (next < all.size()) all_pushed_at = clock.elapsed();
        const bool played =
            next == all.size() && player.frames_free() >= empty && clock.elapsed() > all_pushed_at + 100;
        if (played || clock.elapsed() > 8000) loop.quit();
    });
    feed.start();
    loop.exec();
    player.stop();
    recorder.kill();
    recorder.waitForFinished(10000);
    const QByteArray bytes = recorder.readAllStandardOutput();
    double peak = 0.0;
    for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4) {
        float value = 0.0f;
        std::memcpy(&value, bytes.constData() + i, 4);
        peak = std::max(peak, static_cast<double>(std::abs(value)));
    }
    return peak;
}

TEST(WithServer, EachPlayerSoundsAtItsOwnVolume) {
    Controller c;
    // 0 dB for the chime, -12 dB for the taps, -8 dB for the music (resampled by the server).
    EXPECT_NEAR(recorded_peak(*c.game->sound.success_player(), 44100), 0.5, 0.02);
    EXPECT_NEAR(recorded_peak(*c.game->sound.select_player(), 44100), 0.5 * std::pow(10.0, -12.0 / 20.0), 0.01);
    EXPECT_NEAR(recorded_peak(*c.game->sound.music_player(), 22050), 0.5 * std::pow(10.0, -8.0 / 20.0), 0.02);
}

TEST(WithServer, TheEffectsPlayersTakeTheirSoundAtOnce) {
    Controller c;
    ASSERT_TRUE(c.game->sound.select_player()->start());
    const int64_t free = c.game->sound.select_player()->frames_free();
    EXPECT_GE(free, Synthesiser::TAP_FRAMES);  // a tap fits whole
    EXPECT_LE(free, 5292);                     // and never more than the 0.12 s buffer
    const std::vector<float> tap = Synthesiser::tap(true);
    EXPECT_EQ(c.game->sound.select_player()->push(tap.data(), Synthesiser::TAP_FRAMES), Synthesiser::TAP_FRAMES);

    ASSERT_TRUE(c.game->sound.success_player()->start());
    const int64_t chime_free = c.game->sound.success_player()->frames_free();
    EXPECT_GT(chime_free, 0);
    EXPECT_LE(chime_free, 15435);  // 0.35 s
    const std::vector<float> chime = Synthesiser::chime();
    EXPECT_EQ(c.game->sound.success_player()->push(chime.data(), Synthesiser::CHIME_FRAMES), chime_free);
    c.game->sound.success_player()->stop();
    EXPECT_EQ(c.game->sound.success_player()->frames_free(), 0);
}

TEST(WithServer, APlayerStartedAfterANewDeviceBecameTheDefaultPlaysOnIt) {
    Controller c;
    ASSERT_TRUE(c.game->sound.music_player()->start());
    const QString module = pactl({"load-module", "module-null-sink", "sink_name=glimdrop_later"}).trimmed();
    ASSERT_FALSE(module.isEmpty());
    pactl({"set-default-sink", "glimdrop_later"});
    // Qt hears of the new default from the server; wait for that (at most five seconds).
    QElapsedTimer waited;
    waited.start();
    while (QMediaDevices::defaultAudioOutput().id() != "glimdrop_later" && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(QMediaDevices::defaultAudioOutput().id(), QByteArray("glimdrop_later"));

    ASSERT_TRUE(c.game->sound.select_player()->start());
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
    c.game->sound.select_player()->stop();
    c.game->sound.music_player()->stop();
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
        c->game->sound.play(run_event::SoundCue::WORD_CHIME);
        c->game->sound.play(run_event::SoundCue::TILE_SELECTED);
        c->game->frame_update(1.0 / 60.0);
    });
    EXPECT_EQ(said, "");
    EXPECT_TRUE(c->game->sound.music_started());
    EXPECT_EQ(c->game->sound.music_playback(), nullptr);
    EXPECT_EQ(c->game->sound.music_sample_index(), 0);
    EXPECT_GE(ticks.size(), 10u);  // the frames went on at their pace: nothing blocked them
    EXPECT_EQ(c->game->sound.success_player()->frames_free(), 0);
    const float frame[2] = {0.5f, 0.5f};
    EXPECT_EQ(c->game->sound.select_player()->push(frame, 1), 0);
}

}  // namespace
}  // namespace glimdrop

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
