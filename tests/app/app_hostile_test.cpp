// The game as a process on a hostile machine: a bad command line or data folder is refused
// before any window, a second copy on one data folder hands over to the first, a lock left
// by a killed copy is taken over, and a folder that takes no writes is told, not hidden.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace {

QProcessEnvironment offscreen() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("GLIMDROP_DATA_DIR");
    env.remove("GLIMDROP_LEADERBOARD_URL");
    return env;
}

struct Finished {
    int code = -1;
    QString out;
    QString err;
};

// Runs the game to its end (it must end within the deadline).
Finished run_to_end(const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(offscreen());
    process.start(GLIMDROP_EXECUTABLE, arguments);
    Finished f;
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        f.err = "did not end";
        return f;
    }
    f.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    f.out = QString::fromUtf8(process.readAllStandardOutput());
    f.err = QString::fromUtf8(process.readAllStandardError());
    return f;
}

// A game left running, stopped at the end of the test.
struct Running {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QString err;
    explicit Running(const QStringList& arguments, const QString& program = GLIMDROP_EXECUTABLE) {
        process->setProcessEnvironment(offscreen());
        process->start(program, arguments);
        process->waitForStarted(10000);
    }
    ~Running() {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(10000);
        }
    }
    // Reads stderr until it holds `text` or the deadline passes.
    bool wait_for_err(const QString& text, int msec = 20000) {
        const QDeadlineTimer deadline(msec);
        while (!err.contains(text) && !deadline.hasExpired() && process->state() != QProcess::NotRunning) {
            process->waitForReadyRead(100);
            err += QString::fromUtf8(process->readAllStandardError());
        }
        err += QString::fromUtf8(process->readAllStandardError());
        return err.contains(text);
    }
};

// The process id written in a folder's lock file, or 0.
qint64 lock_owner(const QString& folder) {
    QFile lock(QDir(folder).filePath("glimdrop.lock"));
    if (!lock.open(QIODevice::ReadOnly)) return 0;
    return lock.readLine().trimmed().toLongLong();
}

// Waits, on the game itself, until it holds the folder's lock.
bool holds_lock(Running& game, const QString& folder) {
    const QDeadlineTimer deadline(20000);
    while (lock_owner(folder) != game.process->processId()) {
        if (deadline.hasExpired() || game.process->state() == QProcess::NotRunning) return false;
        game.process->waitForReadyRead(50);
        game.err += QString::fromUtf8(game.process->readAllStandardError());
    }
    return true;
}

}  // namespace

TEST(GameOnAHostileMachine, HelpAndOptionsWithEqualsSigns) {
    for (const QString& flag : {QString("--help"), QString("-h")}) {
        const Finished f = run_to_end({flag});
        EXPECT_EQ(f.code, 0) << flag.toStdString() << ": " << f.err.toStdString();
        EXPECT_TRUE(f.out.contains("usage: glimdrop")) << f.out.toStdString();
        EXPECT_TRUE(f.out.contains("--data-dir DIR")) << f.out.toStdString();
        EXPECT_TRUE(f.out.contains("--option=value"));
    }
    // --option=value is read like --option value: here, a data folder that is a file.
    QTemporaryDir dir;
    const QString file = dir.filePath("not-a-folder");
    QFile(file).open(QIODevice::WriteOnly);
    const Finished f = run_to_end({"--data-dir=" + file});
    EXPECT_EQ(f.code, 2);
    EXPECT_TRUE(f.err.contains("the data folder \"" + file + "\" is a file, not a folder")) << f.err.toStdString();

    const Finished start = run_to_end({"--start=sideways"});
    EXPECT_EQ(start.code, 2);
    EXPECT_TRUE(start.err.contains("--start takes normal or daily")) << start.err.toStdString();
}

TEST(GameOnAHostileMachine, AMalformedLeaderboardAddressIsRefused) {
    QTemporaryDir dir;
    struct Case {
        QString url;
        QString said;
    };
    const Case cases[] = {
        {"not a url", "is not a web address"},
        {"ftp://board.example.org", "must start with http:// or https://"},
        {"https://", "is not a web address"},
        {"https://board.example.org/?player=1", "must not hold a query"},
    };
    for (const Case& c : cases) {
        const Finished f = run_to_end({"--data-dir", dir.path(), "--leaderboard-url=" + c.url});
        EXPECT_EQ(f.code, 2) << c.url.toStdString();
        EXPECT_TRUE(f.err.contains("--leaderboard-url \"" + c.url + "\" " + c.said)) << f.err.toStdString();
    }
}

TEST(GameOnAHostileMachine, ABadDataFolderIsRefusedBeforeAnyWindowNamingThePath) {
    QTemporaryDir dir;
    const QString file = dir.filePath("save-here");
    QFile(file).open(QIODevice::WriteOnly);
    struct Case {
        QStringList arguments;
        QString said;
    };
    const Case cases[] = {
        {{"--data-dir", ""}, "--data-dir was given an empty folder name"},
        {{"--data-dir", file}, "the data folder \"" + file + "\" is a file, not a folder"},
        {{"--data-dir", file + "/inner"}, "the data folder \"" + file + "/inner\" does not exist and cannot be made"},
    };
    for (const Case& c : cases) {
        const Finished f = run_to_end(c.arguments);
        EXPECT_EQ(f.code, 2) << c.arguments.join(' ').toStdString() << ": " << f.err.toStdString();
        EXPECT_TRUE(f.err.contains(c.said)) << f.err.toStdString();
    }
    // Nothing was made in the user's own data folder instead.
    EXPECT_TRUE(QFileInfo(file).isFile());
}

TEST(GameOnAHostileMachine, ASecondCopyOnOneDataFolderHandsOverToTheFirst) {
    QTemporaryDir dir;
    Running first({"--data-dir", dir.path()});
    ASSERT_TRUE(holds_lock(first, dir.path()));

    const Finished second = run_to_end({"--data-dir", dir.path()});
    EXPECT_EQ(second.code, 0) << second.err.toStdString();
    EXPECT_TRUE(second.err.contains("already running on this data folder")) << second.err.toStdString();
    EXPECT_TRUE(first.wait_for_err("another copy was started on this data folder")) << first.err.toStdString();
    EXPECT_EQ(first.process->state(), QProcess::Running);

    // Another folder is another game.
    QTemporaryDir other;
    Running beside({"--data-dir", other.path()});
    EXPECT_TRUE(holds_lock(beside, other.path()));
}

TEST(GameOnAHostileMachine, ALockLeftByAKilledCopyIsTakenOver) {
    QTemporaryDir dir;
    {
        Running killed({"--data-dir", dir.path()});
        ASSERT_TRUE(holds_lock(killed, dir.path()));
        killed.process->kill();
        killed.process->waitForFinished(10000);
    }
    ASSERT_TRUE(QFile::exists(QDir(dir.path()).filePath("glimdrop.lock")));
    Running next({"--data-dir", dir.path()});
    EXPECT_TRUE(holds_lock(next, dir.path()));
    EXPECT_EQ(next.process->state(), QProcess::Running) << next.err.toStdString();
}

TEST(GameOnAHostileMachine, AReadOnlyDataFolderIsToldAndTheGameStillRuns) {
    // A read-only bind mount in a mount namespace of the game's own (root's rights write
    // through permission bits, not through a read-only mount).
    const QString unshare = QStandardPaths::findExecutable("unshare");
    if (unshare.isEmpty()) GTEST_SKIP() << "no unshare here";
    QTemporaryDir dir;
    const QString probe =
        QString("mount --bind '%1' '%1' && mount -o remount,bind,ro '%1' && exec '%2' --data-dir '%1'")
            .arg(dir.path(), GLIMDROP_EXECUTABLE);
    {
        QProcess check;
        check.start(unshare, {"--mount", "sh", "-c", QString("mount --bind '%1' '%1'").arg(dir.path())});
        check.waitForFinished(10000);
        if (check.exitCode() != 0) GTEST_SKIP() << "no mount namespace with bind mounts here (needs root)";
    }
    Running game({"--mount", "sh", "-c", probe}, unshare);
    EXPECT_TRUE(game.wait_for_err("Your progress can't be saved: the data folder is read-only. The game keeps trying."))
        << game.err.toStdString();
    EXPECT_EQ(game.process->state(), QProcess::Running) << game.err.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("glimdrop_save.json")));
}
