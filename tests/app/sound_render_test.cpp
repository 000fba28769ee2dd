// glimdrop --render-sound as its own process: the files it writes, read back sample by sample
// and measured with sox, and its refusals of bad arguments.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>

#include "session/synthesiser.h"

namespace glimdrop {
namespace {

// The code stays -1 unless the program ended normally, so a crash can't pass for an exit code of
// 0, 1 or 2.
struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

// Runs any program, the game as well as sox and soxi. With an empty env the child inherits the
// test's own environment.
Outcome run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env = {}) {
    QProcess p;
    if (!env.isEmpty()) p.setProcessEnvironment(env);
    p.start(program, arguments);
    if (!p.waitForFinished(60000)) p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// A number that sox prints after `label`, e.g. "Maximum amplitude:     0.118844".
double sox_figure(const QString& text, const QString& label) {
    // The label is escaped so that its characters are matched literally, and \s* skips the spaces
    // sox uses to line up its columns. A missing figure gives -1.0, which lies outside every range
    // the tests accept, so it fails the expectation.
    const QRegularExpression pattern(QRegularExpression::escape(label) + R"(:\s*(-?[0-9.]+))");
    const auto match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : -1.0;
}

// `sox FILE -n [effects...] stat`: what it measured, on the standard error.
QString sox_stat(const QString& file, const QStringList& effects = {}) {
    // The -n stands for a null output: sox runs the effects and writes no audio file.
    return run("sox", QStringList{file, "-n"} + effects + QStringList{"stat"}).err;
}

// One case of the suite below. The name serves as the KIND argument, as the file's base name and
// as the key to the matching synthesiser function.
struct Kind {
    const char* name;
    int64_t rate;
    double peak;  // the sound's peak level
};

class RenderSound : public ::testing::TestWithParam<Kind> {};

// Compares the file twice: byte by byte with what the synthesiser gives for each frame, then
// through sox, an independent reader that would notice a wrong header around the right samples.
TEST_P(RenderSound, WritesTheExactSamplesAsFloatStereoAtTheSoundsOwnRate) {
    const Kind kind = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QString(kind.name) + ".wav");
    const Outcome r = run(GLIMDROP_EXECUTABLE, {"--render-sound", kind.name, "1.5", file});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");

    QFile wav(file);
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    const QByteArray bytes = wav.readAll();
    // The samples begin 8 bytes after this tag: four letters of "data" and a four-byte size. A tag
    // that isn't found gives -1 and stops the test at the next line.
    const qsizetype data = bytes.indexOf("data");
    ASSERT_GT(data, 0);
    // For music 1.5 x 22050 = 33075 frames, for the others 1.5 x 44100 = 66150.
    const int64_t frames = std::llround(1.5 * static_cast<double>(kind.rate));
    // A frame is two 4-byte floats, so music must hold 33075 x 8 = 264600 bytes. Equality also
    // means that nothing follows the samples in the file.
    ASSERT_EQ(bytes.size() - (data + 8), frames * 8);
    const char* samples = bytes.constData() + data + 8;
    for (int64_t n = 0; n < frames; ++n) {
        float left = 0.0f, right = 0.0f;
        // Copied rather than read through a float pointer, since the data need not start at an
        // address aligned for float.
        std::memcpy(&left, samples + 8 * n, 4);
        std::memcpy(&right, samples + 8 * n + 4, 4);
        const std::string name = kind.name;
        // Any name other than music or chime is taken for a tap, and any but "tap-select" for the
        // deselecting one. A new kind needs its own branch here.
        const double expected = name == "music"   ? Synthesiser::music_sample(n)
                                : name == "chime" ? Synthesiser::chime_sample(n)
                                                  : Synthesiser::tap_sample(n, name == "tap-select");
        // The expected double is narrowed first, as the file holds 32-bit floats and the rounding
        // would otherwise differ. ASSERT stops at the first wrong frame instead of reporting tens
        // of thousands.
        ASSERT_EQ(left, static_cast<float>(expected)) << "frame " << n;
        ASSERT_EQ(right, left) << "frame " << n;
    }

    // What sox makes of it: the format, the length and the peak level.
    const Outcome info = run("soxi", {file});
    ASSERT_EQ(info.code, 0) << "sox is needed (bash tools/install_deps.sh test): " << info.err.toStdString();
    EXPECT_TRUE(info.out.contains("Channels       : 2")) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QString("Sample Rate    : %1").arg(kind.rate))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains("32-bit Floating Point PCM")) << info.out.toStdString();
    // soxi -s counts samples per channel, so this equals the frames and not twice their number.
    EXPECT_EQ(run("soxi", {"-s", file}).out.trimmed().toLongLong(), frames);
    EXPECT_NEAR(sox_figure(sox_stat(file), "Maximum amplitude"), kind.peak, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RenderSound,
                         ::testing::Values(Kind{"music", 22050, 0.155}, Kind{"chime", 44100, 0.2},
                                           Kind{"tap-select", 44100, 0.119}, Kind{"tap-deselect", 44100, 0.118}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "tap-select" becomes "tap_select".
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Renders half a second of each tap, measures the pitch in the first 0.05 s in two ways, and then
// checks that the rest is silent.
TEST(RenderSoundTaps, SoundTheirPitchForATwentiethOfASecondThenSilence) {
    QTemporaryDir dir;
    for (const auto& [kind, frequency] : {std::pair{"tap-select", 520.0}, std::pair{"tap-deselect", 360.0}}) {
        const QString file = dir.filePath(QString(kind) + ".wav");
        ASSERT_EQ(run(GLIMDROP_EXECUTABLE, {"--render-sound", kind, "0.5", file}).code, 0);
        // remix 1 keeps the left channel, and trim 0 0.05 keeps the part that sounds: 26 cycles at
        // 520 Hz, 18 at 360 Hz. With the silence left in, the estimate would not be that of the
        // tone alone.
        const QString tone = sox_stat(file, {"remix", "1", "trim", "0", "0.05"});
        EXPECT_NEAR(sox_figure(tone, "Rough   frequency"), frequency, 8.0) << kind;
        // The spectrum's strongest bin, as sox's FFT gives it (bins of about 11 Hz).
        const QString spectrum = run("sox", {file, "-n", "remix", "1", "trim", "0", "0.05", "stat", "-freq"}).err;
        // Starts below zero, so the first readable line is taken even if its power is 0.
        double best_frequency = 0.0, best_power = -1.0;
        for (const QString& line : spectrum.split('\n')) {
            const QStringList parts = line.simplified().split(' ');
            // The spectrum comes as lines of two numbers, frequency and power. Lines with another
            // number of words, or with words that aren't numbers, belong to the summary and are
            // passed over.
            if (parts.size() != 2) continue;
            bool f_ok = false, p_ok = false;
            const double f = parts[0].toDouble(&f_ok), power = parts[1].toDouble(&p_ok);
            if (f_ok && p_ok && power > best_power) best_power = power, best_frequency = f;
        }
        // The strongest bin can lie beside the true pitch, so the tolerance is about one bin wide.
        EXPECT_NEAR(best_frequency, frequency, 12.0) << kind;
        // Exactly zero, not merely quiet: of the 22050 frames the first 2205 are cut off, and the
        // other 19845 must hold no signal.
        EXPECT_EQ(sox_figure(sox_stat(file, {"trim", "0.05"}), "Maximum amplitude"), 0.0) << kind;
    }
}

// Two kinds of refusal: exit code 2 for arguments that are wrong in themselves, 1 for good
// arguments whose file can't be opened for writing.
TEST(RenderSoundRefusals, SayWhatWasWrongAndWriteNothing) {
    QTemporaryDir dir;
    const QString good = dir.filePath("out.wav");
    struct Case {
        QStringList arguments;
        int code;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{"bell", "1", good}, 2, "unknown sound \"bell\""},
        {{"music", "0", good}, 2, "\"0\" is not a length in seconds"},
        {{"music", "-2", good}, 2, "\"-2\" is not a length in seconds"},
        {{"music", "soon", good}, 2, "\"soon\" is not a length in seconds"},
        {{"music", "nan", good}, 2, "\"nan\" is not a length in seconds"},
        {{"music", "601", good}, 2, "at most 600"},
        {{"music", "1", dir.filePath("out.mp3")}, 2, "the file name must end in .wav"},
        {{"music", "1"}, 2, "--render-sound takes KIND SECONDS FILE.wav"},
        {{"chime", "1", dir.filePath("missing/out.wav")}, 1, "cannot write"},
        {{"chime", "1", dir.filePath("folder.wav")}, 1, "cannot write"},
    };
    // A directory with a valid .wav name, so the last case passes the check of the name and fails
    // only at the writing. It must exist before the loop runs.
    QDir(dir.path()).mkdir("folder.wav");
    for (const Case& c : cases) {
        const Outcome r = run(GLIMDROP_EXECUTABLE, QStringList{"--render-sound"} + c.arguments);
        EXPECT_EQ(r.code, c.code) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
    // Most of the bad cases name this path, so one check after the loop covers them all.
    EXPECT_FALSE(QFile::exists(good));
    EXPECT_FALSE(QFile::exists(dir.filePath("out.mp3")));
}

// Cuts the game off from any PulseAudio server, lets it play, and expects it to keep running with
// nothing at all on the standard error.
TEST(SilentMachine, TheGamePlaysWithoutAnAudioServerAndSaysNothing) {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_RUNTIME_DIR", home.path());  // private to this user, as the platform wants
    env.insert("PULSE_SERVER", "unix:" + home.filePath("no-server-here"));
    QFile conf(home.filePath("client.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    // Without this the PulseAudio client library could start a server by itself, and the machine
    // would no longer be silent.
    conf.write("autospawn = no\n");
    conf.close();
    env.insert("PULSE_CLIENTCONFIG", conf.fileName());
    QProcess game;
    game.setProcessEnvironment(env);
    game.start(GLIMDROP_EXECUTABLE, {"--data-dir", home.filePath("data"), "--start", "normal"});
    ASSERT_TRUE(game.waitForStarted(10000));
    // A second and a half of play: the frames run, the music finds no server.
    EXPECT_FALSE(game.waitForFinished(1500));
    game.kill();
    game.waitForFinished(10000);
    // Read after the kill, so it covers everything the game wrote from start to end. A single
    // warning from a library is enough to fail.
    EXPECT_EQ(game.readAllStandardError().toStdString(), "");
}

}  // namespace
}  // namespace glimdrop
