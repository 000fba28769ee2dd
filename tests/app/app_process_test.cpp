/*
 * Runs the built game as a child process and judges it from outside: by its exit code, its
 * standard error and the files it leaves. The screenshot tour, the bad command line and the
 * refused replays must end by themselves. The daily test instead starts a real game on a prepared
 * save, collects its messages and kills it. Files the tests prepare or ask for go in temporary
 * folders that vanish with the test.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// The caller owns the returned process; the tests here put it straight into a unique_ptr. The
// child inherits the test's environment unchanged, with no platform plugin chosen for it.
QProcess* run(const QStringList& arguments) {
    auto* process = new QProcess;
    process->start(GLIMDROP_EXECUTABLE, arguments);
    process->waitForFinished(60000);
    return process;
}

}  // namespace

TEST(GameProcess, ScreenshotTourDrawsEveryStateWithoutADisplay) {
    QTemporaryDir out;
    std::unique_ptr<QProcess> p(run({"--screenshot-tour", out.path()}));
    ASSERT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    const QStringList shots = QDir(out.path()).entryList({"*.png"}, QDir::Files, QDir::Name);
    // A lower bound, so a new screen can join the tour without a change here.
    EXPECT_GE(shots.size(), 25);
    for (const QString& name : shots) {
        const QImage image(out.filePath(name));
        // The expected size hangs on the file name: a shot with "landscape" in it must be 1600 by
        // 900, all others 1080 by 2250.
        const QSize expected = name.contains("landscape") ? QSize(1600, 900) : QSize(1080, 2250);
        EXPECT_EQ(image.size(), expected) << name.toStdString();
    }
    // Every screen around the runs, each file named after its screen.
    for (const char* screen : {"splash_", "home_", "help_", "settings_", "name_warning_", "tutorial_", "pause_",
                               "flush_", "run_complete_", "briefing_", "history_", "archive_", "daily_results_",
                               "replay_"}) {
        EXPECT_FALSE(QDir(out.path()).entryList({QString::fromUtf8(screen) + "*.png"}, QDir::Files).isEmpty())
            << screen;
    }
    // The landscape window is letterboxed in the page colour.
    const QImage landscape(out.filePath("02_landscape_window.png"));
    // A picture shaped like the portrait shots, 1080 by 2250, is 432 wide when scaled to a height
    // of 900, which leaves 584 on each side. So x = 20 lies in the left bar and x = 800 in the
    // middle of the picture.
    EXPECT_EQ(landscape.pixelColor(20, 450), QColor("#101827"));
    EXPECT_NE(landscape.pixelColor(800, 450), QColor("#101827"));
}

TEST(GameProcess, ABadCommandLineSaysWhatWasWrong) {
    std::unique_ptr<QProcess> p(run({"--start", "sideways"}));
    EXPECT_EQ(p->exitCode(), 2);
    const QString err = QString::fromUtf8(p->readAllStandardError());
    EXPECT_TRUE(err.contains("--start takes normal or daily")) << err.toStdString();
    EXPECT_TRUE(err.contains("usage: glimdrop"));
}

TEST(GameProcess, StartDailyWillNotReplayACompletedDay) {
    // A save whose last counted day is today: the option must not open a second counted run.
    QTemporaryDir data;
    // Day number in local time: the UTC offset is added before dividing. At 23:00 UTC on day 20000
    // with an offset of two hours, the sum is already one hour into day 20001, and that is the
    // result.
    const auto today =
        static_cast<long long>(QDateTime::currentSecsSinceEpoch() + QDateTime::currentDateTime().offsetFromUtc()) /
        86400;
    QFile save(QDir(data.path()).filePath("glimdrop_save.json"));
    ASSERT_TRUE(save.open(QIODevice::WriteOnly));
    // The save holds this one field, so the game must also accept a save in which the others are
    // absent.
    save.write(QByteArray("{\"daily_last_day\":") + QByteArray::number(today) + "}");
    save.close();

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(GLIMDROP_EXECUTABLE, {"--data-dir", data.path(), "--start", "daily"});
    ASSERT_TRUE(process.waitForStarted(10000));
    QString err;
    // At most 100 rounds of 100 ms, about ten seconds. waitForReadyRead watches the standard
    // output by default, so a round can last its full time even though the message is already
    // there; the read after it picks the message up.
    for (int i = 0; i < 100 && !err.contains("already completed"); ++i) {
        process.waitForReadyRead(100);
        err += QString::fromUtf8(process.readAllStandardError());
    }
    // Killed before the expectation, so no game is left running whether or not the message came.
    process.kill();
    process.waitForFinished(10000);
    EXPECT_TRUE(err.contains("glimdrop: today's Daily Challenge is already completed")) << err.toStdString();
}

// `--replay FILE` with a file that is no run log, or no file at all: refused before any window,
// exit 2, the file and the reason on stderr.
TEST(GameProcess, ReplayRefusesWhatIsNoRunLogWithItsReason) {
    QTemporaryDir dir;
    const QString garbage = QDir(dir.path()).filePath("garbage.gdrl");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the text holds zero bytes; written as a plain C string it would
    // stop after the first five.
    file.write("GDRL\x01\x00\x00\x00not a zlib stream at all", 31);
    file.close();
    const QString missing = QDir(dir.path()).filePath("missing.gdrl");
    for (const QString& log : {garbage, missing}) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(GLIMDROP_EXECUTABLE, {"--replay", log});
        ASSERT_TRUE(process.waitForFinished(60000)) << log.toStdString();
        EXPECT_EQ(process.exitCode(), 2) << log.toStdString();
        const QString err = QString::fromUtf8(process.readAllStandardError());
        // The reason after the second colon is left open, as it differs between the two files;
        // only the program name and the path are fixed.
        EXPECT_TRUE(err.contains("glimdrop: " + log + ": ")) << err.toStdString();
    }
    // Nothing was written beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"garbage.gdrl"});
}
