// The screen router: one screen at a time, the controller's requests to their screens, and the
// window's presses and keys to the screen on show.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <filesystem>

#include <unistd.h>
#include <QTest>

#include "game_screen_fixture.h"
#include "pointer.h"
#include "ui/button.h"
#include "ui/canvas_view.h"
#include "ui/label.h"
#include "ui/notice_overlay.h"
#include "ui/screens/daily_briefing_screen.h"
#include "ui/screens/daily_results_screen.h"
#include "ui/screens/home_screen.h"
#include "ui/screens/name_warning_screen.h"
#include "ui/screens/run_complete_screen.h"
#include "ui/screens/splash_screen.h"
#include "../session/press_pause.h"

using namespace glimdrop;

namespace {

// A screen as small as one can be: one label, and a note of what reached it.
class ProbeScreen : public Screen {
public:
    ProbeScreen(ScreenRouter& router, QString text) : Screen(router), text_(std::move(text)) {}
    void build() override { kit()._base_container()->add(new Label(text_, ScreenKit::heading_style())); }
    bool press(const QPointF& at) override {
        presses.push_back(at);
        return false;
    }
    bool key(QKeyEvent* event) override {
        keys.push_back(event->key());
        return true;
    }
    std::vector<QPointF> presses;
    std::vector<int> keys;

private:
    QString text_;
};

struct ScreenRouterTest : ::testing::Test, test::GameScreenFixture {};

}  // namespace

TEST_F(ScreenRouterTest, ANewScreenDiscardsThePreviousOneWithItsItemsAndItsOverlays) {
    run_with({2, 1});
    glimdrop::testing::press_pause(*game);  // the pause menu over the game screen
    ASSERT_TRUE(screen()->overlay);
    const QPointer<GameScreen> before = screen();
    const QPointer<UiItem> menu = screen()->overlay;
    const QPointer<BoardView> board_panel = screen()->board_panel;

    ProbeScreen* probe = router->show<ProbeScreen>("PROBE");
    EXPECT_EQ(router->current_screen(), probe);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(screen_texts(), QStringList{"PROBE"});
    discard_pending();
    EXPECT_FALSE(before);
    EXPECT_FALSE(menu);
    EXPECT_FALSE(board_panel);
    // The run itself is the controller's: changing screens leaves it as it was.
    EXPECT_TRUE(game->run().run_in_progress());
    EXPECT_EQ(game->run().board().all_tiles().size(), 3u);
}

TEST_F(ScreenRouterTest, EachRequestOfTheControllerOpensItsScreen) {
    game->show_home();
    EXPECT_NE(router->current<HomeScreen>(), nullptr);
    router->show_screen(screen_request::Splash{});
    EXPECT_NE(router->current<SplashScreen>(), nullptr);
    EXPECT_TRUE(screen_texts().contains("GLIMDROP"));
    router->show_screen(screen_request::NameWarning{true});
    EXPECT_NE(router->current<NameWarningScreen>(), nullptr);
    router->show_screen(screen_request::DailyBriefing{20000, true});
    EXPECT_NE(router->current<DailyBriefingScreen>(), nullptr);
    router->show_screen(screen_request::DailyResults{"SILVER", 2, ""});
    EXPECT_NE(router->current<DailyResultsScreen>(), nullptr);
    EXPECT_TRUE(screen_texts().join("\n").contains("+2 STORM CHARGES"));
    router->show_screen(screen_request::RunComplete{65});
    EXPECT_NE(router->current<RunCompleteScreen>(), nullptr);
    EXPECT_TRUE(screen_texts().join("\n").contains("01:05"));
    game->start_run();
    EXPECT_NE(screen(), nullptr);
    // Only one screen's layers at a time: the earlier screens left nothing behind.
    discard_pending();
    EXPECT_FALSE(screen_texts().contains("GLIMDROP"));
    EXPECT_FALSE(screen_texts().join("\n").contains("STORM CHARGES"));
}

TEST_F(ScreenRouterTest, TheButtonsOfTheScreensTheControllerOpensLeadOn) {
    game->saves.record_for_fixtures()["player_name"] = "Brisk Otter";
    router->show_screen(screen_request::NameWarning{true});
    ASSERT_TRUE(button("PLAY AS BRISK OTTER"));
    emit button("PLAY AS BRISK OTTER")->clicked();
    ASSERT_NE(router->current<DailyBriefingScreen>(), nullptr);
    ASSERT_TRUE(button("START 3-MINUTE RUN"));
    emit button("START 3-MINUTE RUN")->clicked();
    EXPECT_TRUE(game->run().daily_mode());
    EXPECT_FALSE(game->run().daily_archive_mode());
    EXPECT_EQ(game->run().daily_day(), game->today());
    EXPECT_NE(screen(), nullptr);

    router->show_screen(screen_request::DailyBriefing{19990, true});
    emit button("START 3-MINUTE RUN")->clicked();
    EXPECT_TRUE(game->run().daily_archive_mode());
    EXPECT_EQ(game->run().daily_day(), 19990);

    router->show_screen(screen_request::RunComplete{10});
    emit router->current<RunCompleteScreen>()->home_card->clicked();
    EXPECT_NE(router->current<HomeScreen>(), nullptr);
    EXPECT_FALSE(game->run().run_in_progress());
}

TEST_F(ScreenRouterTest, PressesAndKeysOfTheWindowReachTheScreenOnShow) {
    CanvasView view{&scene};
    router->attach(&view);
    view.resize(QSize(400, 830));
    view.show();
    view.refit();
    ProbeScreen* probe = router->show<ProbeScreen>("PROBE");
    test::press(view, QPointF(360, 750));
    test::release(view, QPointF(360, 750));
    test::press(view, QPointF(100, 200), Qt::RightButton);  // not a press of the game's
    ASSERT_EQ(probe->presses.size(), 1u);
    EXPECT_NEAR(probe->presses[0].x(), 360, 2.0);
    EXPECT_NEAR(probe->presses[0].y(), 750, 2.0);
    QTest::keyClick(&view, Qt::Key_K);
    EXPECT_EQ(probe->keys, std::vector<int>{Qt::Key_K});

    // The next screen gets them, the discarded one no more.
    ProbeScreen* next = router->show<ProbeScreen>("NEXT");
    QTest::keyClick(&view, Qt::Key_J);
    EXPECT_EQ(next->keys, std::vector<int>{Qt::Key_J});
    EXPECT_EQ(probe->keys.size(), 1u);
    router->attach(nullptr);
}

TEST_F(ScreenRouterTest, ASaveNoticeStaysOverEveryScreenUntilDismissed) {
    CanvasView view{&scene};
    router->attach(&view);
    view.resize(QSize(400, 830));
    view.show();
    view.refit();
    run_with({2, 1});
    ASSERT_TRUE(game->run().running());
    // A write fails: the run pauses beneath the notice, which names the reason.
    std::filesystem::create_directory(
        dir.filePath("glimdrop_save.json.tmp-" + QString::number(::getpid())).toStdString());
    game->saves.record_powerups(1, 0);
    game->frame_update(1.0 / 60.0);
    QPointer<NoticeOverlay> notice = router->save_notice();
    ASSERT_TRUE(notice);
    EXPECT_FALSE(game->run().running());
    EXPECT_TRUE(screen_texts().contains(QString::fromUtf8("⚠  PROGRESS NOT SAVED")));
    EXPECT_TRUE(screen_texts().join("\n").contains("something that is not a save file is in its place"));

    // It outlives a change of screen, and the keys go to it, not to the screen beneath.
    ProbeScreen* probe = router->show<ProbeScreen>("PROBE");
    discard_pending();
    ASSERT_TRUE(notice);
    QTest::keyClick(&view, Qt::Key_K);
    EXPECT_TRUE(probe->keys.empty());
    ASSERT_TRUE(button("OK"));
    emit button("OK")->clicked();
    discard_pending();
    EXPECT_FALSE(notice);
    EXPECT_FALSE(router->save_notice());
    QTest::keyClick(&view, Qt::Key_K);
    EXPECT_EQ(probe->keys, std::vector<int>{Qt::Key_K});

    // Saving works again: said the same way, and Escape dismisses it.
    std::filesystem::remove(dir.filePath("glimdrop_save.json.tmp-" + QString::number(::getpid())).toStdString());
    game->saves.record_powerups(1, 0);
    game->frame_update(1.0 / 60.0);
    ASSERT_TRUE(router->save_notice());
    EXPECT_TRUE(screen_texts().contains("SAVING WORKS AGAIN"));
    QTest::keyClick(&view, Qt::Key_Escape);
    discard_pending();
    EXPECT_FALSE(router->save_notice());
    router->attach(nullptr);
}
