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
        window.setGeometry(screen().x() + 120, screen().y() + 70, 230, 480);
        window.show();
        WindowState::save(window, *settings());
    }
    QWidget next;
    ASSERT_TRUE(WindowState::restore(next, *settings()));
    next.show();
    EXPECT_EQ(next.geometry(), QRect(screen().x() + 120, screen().y() + 70, 230, 480));
    EXPECT_FALSE(next.isFullScreen());
}

TEST_F(WindowStateTest, FullScreenComesBackAndLeavingItGivesTheWindowedSizeAgain) {
    const QRect windowed(screen().x() + 40, screen().y() + 50, 250, 520);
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
        window.setGeometry(screen().x() + 50, screen().y() + 50, 240, 500);
        window.show();
        WindowState::save(window, *settings());
    }
    // The geometry as kept, moved far beyond the screens (a monitor that is gone).
    {
        QWidget far;
        far.setGeometry(screen().x() + 50, screen().y() + 50, 240, 500);
        far.show();
        far.move(screen().right() + 5000, screen().bottom() + 5000);
        WindowState::save(far, *settings());
    }
    QWidget next;
    ASSERT_TRUE(WindowState::restore(next, *settings()));
    next.show();
    EXPECT_TRUE(screen().intersects(next.geometry())) << next.geometry().x() << "," << next.geometry().y();
}

TEST_F(WindowStateTest, AWindowKeptFromALargerScreenIsShrunkToFitKeepingItsShapeAndMovedOntoIt) {
    // The window as a tall monitor left it, far taller and wider than this screen.
    const QRect kept(screen().x() + 300, screen().y() + 200, 1132, 2360);
    {
        QWidget window;
        window.setGeometry(kept);
        window.show();
        WindowState::save(window, *settings());
    }
    // Also a settings file of an older game, with Qt's geometry only.
    auto older = std::make_unique<QSettings>(dir.filePath("older.conf"), QSettings::IniFormat);
    older->setValue(WindowState::GEOMETRY_KEY, settings()->value(WindowState::GEOMETRY_KEY));
    older->sync();
    const auto ours = settings();
    for (QSettings* from : {ours.get(), older.get()}) {
        QWidget next;
        ASSERT_TRUE(WindowState::restore(next, *from));
        next.show();
        const QRect g = next.geometry();
        // All of it on the screen, the title bar's room included, and as large as that allows.
        EXPECT_TRUE(screen().contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        EXPECT_GE(g.top() - screen().top(), WindowState::TITLE_BAR);
        EXPECT_GE(g.height(), screen().height() - WindowState::TITLE_BAR - 1);
        if (from == ours.get()) {
            // Its shape kept to a pixel.
            EXPECT_NEAR(double(g.width()) / g.height(), double(kept.width()) / kept.height(), 1.0 / g.height());
        }
    }
}

TEST_F(WindowStateTest, FullScreenKeptFromALargerScreenComesBackFullScreenAndLeavesItToAFittingWindow) {
    {
        QWidget window;
        window.setGeometry(screen().x() + 10, screen().y() + 10, 1132, 2360);
        window.show();
        window.showFullScreen();
        WindowState::save(window, *settings());
    }
    QWidget next;
    ASSERT_TRUE(WindowState::restore(next, *settings()));
    next.show();
    EXPECT_TRUE(next.isFullScreen());
    next.showNormal();
    EXPECT_TRUE(screen().contains(next.geometry()));
    EXPECT_NEAR(double(next.width()) / next.height(), 1132.0 / 2360.0, 1.0 / next.height());
}

TEST(WindowStateFit, ShrinksWithOneFactorAndMovesTheLeastThatPutsItOnTheScreen) {
    struct Case {
        const char* name;
        QRect window, available, expected;
    };
    const Case cases[] = {
        // The tall window of a portrait monitor on a 1280 x 1024 desktop with a 40-pixel panel.
        {"too tall", QRect(400, 30, 1132, 2360), QRect(0, 0, 1280, 984), QRect(400, 40, 452, 944)},
        {"too wide", QRect(-100, 100, 3000, 600), QRect(0, 0, 1920, 1040), QRect(0, 100, 1920, 384)},
        {"fits, off to the right", QRect(1700, 500, 400, 800), QRect(0, 0, 1920, 1040), QRect(1520, 240, 400, 800)},
        {"fits where it is", QRect(100, 100, 400, 800), QRect(0, 0, 1920, 1080), QRect(100, 100, 400, 800)},
        {"a second screen", QRect(2000, -400, 720, 1500), QRect(1920, 0, 1080, 1920), QRect(2000, 40, 720, 1500)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowState::fit_onto(c.window, c.available, WindowState::TITLE_BAR), c.expected) << c.name;
}
