#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include "app/window_state.h"

using namespace glimdrop;

namespace {

// A settings file of the case's own, reopened the way the next launch opens it.
struct WindowStateTest : ::testing::Test {
    QTemporaryDir dir;
    QString path() const { return dir.filePath("Glimdrop.conf"); }
    std::unique_ptr<QSettings> settings() const { return std::make_unique<QSettings>(path(), QSettings::IniFormat); }
    QRect screen() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

}  // namespace

TEST_F(WindowStateTest, TheNextLaunchOpensWhereAndAsLargeAsTheLastQuitLeftIt) {
    {
        QWidget window;
        window.setGeometry(screen().x() + 120, screen().y() + 70, 430, 820);
        window.show();
        WindowState::save(window, *settings());
    }
    QWidget next;
    ASSERT_TRUE(WindowState::restore(next, *settings()));
    next.show();
    EXPECT_EQ(next.geometry(), QRect(screen().x() + 120, screen().y() + 70, 430, 820));
    EXPECT_FALSE(next.isFullScreen());
}

TEST_F(WindowStateTest, FullScreenComesBackAndLeavingItGivesTheWindowedSizeAgain) {
    const QRect windowed(screen().x() + 40, screen().y() + 30, 400, 760);
    {
        QWidget window;
        window.setGeometry(windowed);
        window.show();
        window.showFullScreen();
        ASSERT_TRUE(window.isFullScreen());
        WindowState::save(window, *settings());
    }
    QWidget next;
    ASSERT_TRUE(WindowState::restore(next, *settings()));
    next.show();
    EXPECT_TRUE(next.isFullScreen());
    next.showNormal();
    EXPECT_EQ(next.geometry(), windowed);

    // Back to a window, and that is kept too.
    WindowState::save(next, *settings());
    QWidget third;
    ASSERT_TRUE(WindowState::restore(third, *settings()));
    third.show();
    EXPECT_FALSE(third.isFullScreen());
    EXPECT_EQ(third.geometry(), windowed);
}

TEST_F(WindowStateTest, NothingKeptOrSomethingUnreadableLeavesTheWindowAlone) {
    // The first launch, and a settings file with nonsense where the geometry should be.
    const QRect first(10, 10, 300, 600);
    QWidget fresh;
    fresh.setGeometry(first);
    EXPECT_FALSE(WindowState::restore(fresh, *settings()));
    EXPECT_EQ(fresh.geometry(), first);

    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[window]\ngeometry=not a geometry\nfull_screen=true\n");
    }
    QWidget damaged;
    damaged.setGeometry(first);
    EXPECT_FALSE(WindowState::restore(damaged, *settings()));
    damaged.show();
    EXPECT_EQ(damaged.geometry(), first);
    EXPECT_FALSE(damaged.isFullScreen());
}

TEST_F(WindowStateTest, AWindowLeftOffEveryScreenComesBackOntoOne) {
    {
        QWidget window;
        window.setGeometry(screen().x() + 50, screen().y() + 50, 400, 700);
        window.show();
        WindowState::save(window, *settings());
    }
    // The geometry as kept, moved far beyond the screens (a monitor that is gone).
    {
        QWidget far;
        far.setGeometry(screen().x() + 50, screen().y() + 50, 400, 700);
        far.show();
        far.move(screen().right() + 5000, screen().bottom() + 5000);
        WindowState::save(far, *settings());
    }
    QWidget next;
    ASSERT_TRUE(WindowState::restore(next, *settings()));
    next.show();
    EXPECT_TRUE(screen().intersects(next.geometry())) << next.geometry().x() << "," << next.geometry().y();
}
