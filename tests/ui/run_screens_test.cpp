// The run's overlays (the tutorial, the pause menu, the Board Flush question) and the
// run-complete screen: where each button leads, what each shows after a run, and the score card
// that is copied once.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "base/json_values.h"
#include "screens_fixture.h"
#include "ui/backdrop.h"
#include "ui/palette.h"
#include "ui/screens/daily_archive_screen.h"
#include "ui/screens/daily_briefing_screen.h"
#include "ui/screens/daily_history_screen.h"
#include "ui/screens/daily_results_screen.h"
#include "ui/screens/flush_confirm.h"
#include "ui/screens/home_screen.h"
#include "ui/screens/name_warning_screen.h"
#include "ui/screens/pause_menu.h"
#include "ui/screens/run_complete_screen.h"
#include "ui/screens/run_texts.h"
#include "ui/screens/tutorial_overlay.h"

using namespace glimdrop;

namespace {

struct RunScreensTest : ::testing::Test, test::ScreensFixture {
    RunScreensTest() { game->saves.set_player_name("Tester"); }
    // A normal run that ends with these results, recorded as the end of a run records it.
    void finish_run(int64_t score, const std::string& longest, int64_t words, int64_t combo) {
        run_with({2, 1});
        game->run().arrange([&](RunSetup& s) {
            s.score = score;
            s.longest_word = longest;
            s.words_made = words;
            s.best_combo = combo;
        });
        pass(65.9);
        end_run();
        settle();
    }
    RunCompleteScreen* results() const { return router->current<RunCompleteScreen>(); }
    QString clipboard() const { return QGuiApplication::clipboard()->text(); }
};

}  // namespace

TEST_F(RunScreensTest, TutorialTurnsItsThreePagesThenStartsTheRun) {
    game->saves.record_for_fixtures()["tutorial_complete"] = false;
    game->start_run();
    auto* tutorial = qobject_cast<TutorialOverlay*>(screen()->overlay.data());
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->zValue(), 55);
    EXPECT_FALSE(game->run().running());
    const char* titles[] = {"BUILD WORDS", "USE POWER TILES", "BEAT THE FALL"};
    const char* counts[] = {"1 / 3", "2 / 3", "3 / 3"};
    for (int page = 0; page < 3; ++page) {
        settle();
        EXPECT_TRUE(shows(QString::fromUtf8(titles[page]))) << page;
        EXPECT_TRUE(shows(QString::fromUtf8(counts[page]))) << page;
        EXPECT_EQ(tutorial->card->size(), QSizeF(604, 610));
        // Only the page on show: the page before it went.
        EXPECT_EQ(texts().count(QString::fromUtf8(counts[page])), 1);
        // The pause button is covered: a press on it does nothing.
        click(screen()->pause_button);
        EXPECT_FALSE(game->run().pause_menu_showing());
        click(page < 2 ? "NEXT" : "START RUN");
    }
    settle();
    EXPECT_TRUE(game->run().running());
    EXPECT_FALSE(screen()->overlay);
    EXPECT_EQ(game->run().status_text(), "BUILD YOUR FIRST WORD!");
    EXPECT_EQ(saved()["tutorial_complete"], true);
}

TEST_F(RunScreensTest, PauseMenuOffersItsFourChoices) {
    run_with({2, 1});
    frames(3.5);
    click(screen()->pause_button);
    auto* menu = qobject_cast<PauseMenu*>(screen()->overlay.data());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "PauseOverlay");
    EXPECT_TRUE(shows("PAUSED"));
    for (const auto& b : menu->buttons) EXPECT_GE(b->height(), 76);
    click("RESUME");
    EXPECT_TRUE(game->run().running());
    EXPECT_FALSE(screen()->overlay);

    click(screen()->pause_button);
    click("QUIT TO HOME");
    EXPECT_NE(router->current<HomeScreen>(), nullptr);

    game->start_run();
    click(screen()->pause_button);
    click("EXIT GAME");
    EXPECT_EQ(quits, 1);
}

TEST_F(RunScreensTest, RestartFromAPausedDailyChallengeStartsANormalRun) {
    game->start_run(true);
    frames(3.5);
    click(screen()->pause_button);
    click("RESTART");
    ASSERT_NE(screen(), nullptr);
    EXPECT_FALSE(game->run().daily_mode());
    EXPECT_TRUE(game->run().running());
    EXPECT_TRUE(game->saves.can_play_daily(game->today()));
    EXPECT_TRUE(saved()["daily_history"].empty());

    // With a generated name the warning comes first.
    game->saves.record_for_fixtures()["player_name_auto"] = true;
    frames(3.5);
    click(screen()->pause_button);
    click("RESTART");
    EXPECT_NE(router->current<NameWarningScreen>(), nullptr);
}

TEST_F(RunScreensTest, BoardFlushQuestionAsksBeforeSpendingACharge) {
    run_with({3, 2, 1});
    const int64_t charges = JsonValues::whole(game->saves.record(), "storm_charges", 0);
    ASSERT_GE(charges, 1);
    click(screen()->storm_button);
    auto* question = qobject_cast<FlushConfirm*>(screen()->overlay.data());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->zValue(), 60);
    EXPECT_EQ(question->fill(), Palette::rgba(0.03, 0.02, 0.1, 1.0));
    EXPECT_TRUE(shows("USE BOARD FLUSH?"));
    EXPECT_TRUE(shows(QString::fromUtf8(RunTexts::FLUSH_TEXT)));
    EXPECT_EQ(texts().count("⚡"), 3);  // the card's and two of the corners'
    EXPECT_EQ(texts().count("✦"), 2);
    bool backdrop = false;
    for (QGraphicsItem* item : question->childItems())
        if (auto* b = dynamic_cast<Backdrop*>(item))
            backdrop = b->has_image() && b->wash() == Palette::rgba(0.13, 0.04, 0.3, 0.78);
    EXPECT_TRUE(backdrop);
    EXPECT_EQ(question->yes_button->looks().normal.fill, QColor(0x7b, 0x4a, 0xb0));
    EXPECT_EQ(question->yes_button->looks().normal.radius, 20);
    EXPECT_GE(question->yes_button->height(), 86);
    EXPECT_EQ(question->no_button->looks().normal.fill, QColor(0x26, 0x44, 0x63));
    EXPECT_GE(question->no_button->height(), 76);
    // The pause button beneath is covered too.
    click(screen()->pause_button);
    EXPECT_FALSE(game->run().pause_menu_showing());

    click("NO • KEEP BOARD");
    EXPECT_TRUE(game->run().running());
    EXPECT_TRUE(game->run().status_text().empty());
    EXPECT_EQ(game->run().board().all_tiles().size(), 6u);
    EXPECT_EQ(JsonValues::whole(game->saves.record(), "storm_charges", 0), charges);

    click(screen()->storm_button);
    click("YES • USE 1 CHARGE");
    frames(0.5);
    EXPECT_TRUE(game->run().storm_flush_used());
    EXPECT_EQ(JsonValues::whole(game->saves.record(), "storm_charges", 0), charges - 1);
    EXPECT_EQ(screen()->storm_button->caption(), "⚡ USED");
}

TEST_F(RunScreensTest, StormButtonPressesLikeAPlainButton) {
    run_with({1});
    const Button::Looks looks = screen()->storm_button->looks();
    ASSERT_TRUE(looks.pressed);
    EXPECT_EQ(looks.pressed->fill, Palette::BUTTON_PRESSED);
    EXPECT_EQ(looks.normal.fill, QColor(0x62, 0x45, 0x9a));
}

TEST_F(RunScreensTest, RunCompleteTellsANewBestFromAnEqualOne) {
    struct Case {
        int64_t previous, score;
        const char* trophy;
        const char* headline;
        const char* line;
    };
    const Case cases[] = {
        {400, 950, "🏆", "A NEW PERSONAL BEST!", "ALL-TIME BEST  •  950"},
        {950, 950, "✦", "SORRY — NOT A PERSONAL BEST", "Sorry — you didn't beat your high score of 950."},
        {0, 0, "✦", "SORRY — NOT A PERSONAL BEST", "Sorry — you didn't beat your high score of 0."},
    };
    for (const Case& c : cases) {
        game->saves.record_for_fixtures()["high_score"] = c.previous;
        finish_run(c.score, "GARDENS", 3, 2);
        ASSERT_NE(results(), nullptr);
        EXPECT_TRUE(shows(QString::fromUtf8(c.trophy))) << c.score;
        EXPECT_TRUE(shows(QString::fromUtf8(c.headline))) << c.score;
        EXPECT_TRUE(shows(QString::fromUtf8(c.line))) << c.score;
        EXPECT_TRUE(shows(QString::number(c.score)));
        // Only a new best makes the trophy pulse.
        EXPECT_EQ(results()->trophy->findChildren<QAbstractAnimation*>().isEmpty(), c.score <= c.previous);
        EXPECT_TRUE(shows("◷ 01:05"));  // 65.9 s, in whole seconds
    }
}

TEST_F(RunScreensTest, RunCompleteShowsTheRunsWordsAndBadges) {
    struct Case {
        const char* longest;
        int64_t words, combo;
        const char* longest_line;
        const char* badges;
    };
    game->saves.record_for_fixtures()["longest_word"] = "ZZZZZZZZZZZZZZZZZZ";
    game->saves.record_for_fixtures()["highest_combo"] = 99;
    const Case cases[] = {
        {"", 0, 1, "KEEP BUILDING  •  0 LETTERS", "🏅  RUN ACHIEVEMENTS\nKeep playing to unlock your first badge"},
        {"CATERPILLAR", 9, 5, "CATERPILLAR  •  11 LETTERS",
         "🏅  RUN ACHIEVEMENTS\n👑 LEXICON LEGEND  •  🌩 COMBO TITAN"},
        {"GARDENS", 4, 3, "GARDENS  •  7 LETTERS", "🏅  RUN ACHIEVEMENTS\n📖 WORDSMITH  •  ⚡ COMBO MASTER"},
    };
    for (const Case& c : cases) {
        finish_run(100, c.longest, c.words, c.combo);
        EXPECT_TRUE(shows(QString::fromUtf8(c.longest_line))) << c.longest;
        EXPECT_TRUE(shows(QString::fromUtf8(c.badges))) << c.longest;
        EXPECT_TRUE(shows(QStringLiteral("🔤 %1").arg(c.words)));
        EXPECT_TRUE(shows(QStringLiteral("⚡ ×%1").arg(c.combo)));
        EXPECT_TRUE(shows("📖  LONGEST WORD"));
    }
    game->saves.record_for_fixtures()["longest_word"] = "";
    game->saves.record_for_fixtures()["highest_combo"] = 1;
    finish_run(100, "GARDENS", 4, 3);
    EXPECT_TRUE(shows("★ NEW LONGEST WORD ★"));
    EXPECT_TRUE(shows("🏅  RUN ACHIEVEMENTS\n📖 WORDSMITH  •  ⚡ COMBO MASTER\n⚡ NEW BEST COMBO!"));
}

TEST_F(RunScreensTest, ScoreCardIsCopiedOnceToTheClipboard) {
    finish_run(1520, "QUEENS", 14, 4);
    QGuiApplication::clipboard()->setText("before");
    click("COPY SCORE CARD");
    EXPECT_EQ(clipboard(),
              "I scored 1520 in GLIMDROP!\n14 words • longest: QUEENS (6) • best combo ×4 • 01:05\nCan you beat my "
              "run?");
    Button* card = results()->copy_card;
    EXPECT_TRUE(card->is_disabled());
    EXPECT_EQ(card->current_look().fill, Palette::disabled_card());
    EXPECT_TRUE(shows("✓  SCORE CARD COPIED"));
    EXPECT_TRUE(shows("Paste it anywhere to share your run"));
    EXPECT_FALSE(shows("COPY SCORE CARD"));
    // It works once: later presses, even ones that reach it, copy nothing.
    QGuiApplication::clipboard()->setText("after");
    click(card);
    emit card->clicked();
    EXPECT_EQ(clipboard(), "after");

    finish_run(0, "", 0, 1);
    click("COPY SCORE CARD");
    EXPECT_EQ(clipboard(),
              "I scored 0 in GLIMDROP!\n0 words • longest: — (0) • best combo ×1 • 01:05\nCan you beat my run?");
}

TEST_F(RunScreensTest, RunCompleteLeadsOnByMouseAndKeyboard) {
    finish_run(100, "TEA", 1, 1);
    click("PLAY AGAIN");
    EXPECT_TRUE(game->run().running());
    EXPECT_FALSE(game->run().daily_mode());

    finish_run(100, "TEA", 1, 1);
    click("HOME");
    EXPECT_NE(router->current<HomeScreen>(), nullptr);

    finish_run(100, "TEA", 1, 1);
    key(Qt::Key_Return);
    EXPECT_TRUE(game->run().running());
    finish_run(100, "TEA", 1, 1);
    key(Qt::Key_Escape);
    EXPECT_NE(router->current<HomeScreen>(), nullptr);
}

namespace {

// The REPLAY bar's controls, counting the leaves.
struct CountedReplay : ReplayControls {
    int leaves = 0;
    bool held = false;
    bool paused() const override { return held; }
    int speed() const override { return 1; }
    void toggle_pause() override { held = !held; }
    void set_speed(int) override {}
    void leave() override { ++leaves; }
};

}  // namespace

// A run watched again from its log: its pause menu and both results screens offer leaving and
// nothing else, so that no press there starts a run or touches the player's records.
TEST_F(RunScreensTest, AReplaysMenusAndResultsOnlyLeave) {
    CountedReplay replay;
    game->replay = &replay;
    run_with({2, 1});
    frames(3.5);
    // Paused on the REPLAY bar, not by the run's own button; the bar's buttons stay on the
    // canvas whichever the banner says.
    EXPECT_FALSE(screen()->pause_button->isVisible());
    for (const char* banner : {"● REPLAY · PAUSED", "● REPLAY"}) {
        click(screen()->replay_pause_button);
        EXPECT_EQ(screen()->replay_banner->text(), QString::fromUtf8(banner));
        const QRectF leave = screen()->replay_leave_button->sceneBoundingRect();
        EXPECT_LE(leave.right(), ScreenKit::CANVAS_WIDTH) << banner;
        EXPECT_GE(leave.width(), 110) << banner;
    }
    // The pause the log holds (the player's own presses reach no run).
    game->apply_logged_input(run_input::Pause{});
    game->hand_out_run_events();  // the window frame that played it
    auto* menu = qobject_cast<PauseMenu*>(screen()->overlay.data());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->buttons.size(), 1u);
    EXPECT_EQ(menu->buttons[0]->caption(), "LEAVE REPLAY");
    for (const char* gone : {"RESUME", "RESTART", "QUIT TO HOME", "EXIT GAME"})
        EXPECT_EQ(button(QString::fromUtf8(gone)), nullptr) << gone;
    const uint64_t token = game->run().run_token();
    click("LEAVE REPLAY");
    EXPECT_EQ(replay.leaves, 1);
    EXPECT_EQ(game->run().run_token(), token);
    EXPECT_TRUE(game->run().pause_menu_showing());
    EXPECT_EQ(quits, 0);

    // The log resumes the run: its menu goes with the pause.
    game->apply_logged_input(run_input::Resume{});
    game->hand_out_run_events();
    EXPECT_TRUE(game->run().running());
    EXPECT_FALSE(screen()->overlay);
    game->run().arrange([&](RunSetup& s) { s.score = 100; });
    pass(65.9);
    end_run();
    settle();
    ASSERT_NE(results(), nullptr);
    EXPECT_EQ(results()->play_again_card, nullptr);
    EXPECT_EQ(results()->copy_card, nullptr);
    // No best and no notice of a post: the replay's record is no one's, and nothing was sent.
    EXPECT_EQ(results()->submission_notice, nullptr);
    EXPECT_TRUE(shows("● REPLAY"));
    for (const char* gone : {"PLAY AGAIN", "HOME", "COPY SCORE CARD"})
        EXPECT_EQ(button(QString::fromUtf8(gone)), nullptr) << gone;
    const std::string save_after_run = save_text();
    click("LEAVE REPLAY");
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
    EXPECT_EQ(replay.leaves, 4);
    EXPECT_NE(results(), nullptr);
    EXPECT_FALSE(game->run().run_in_progress());
    EXPECT_EQ(save_text(), save_after_run);

    // A Daily Challenge's results, counted or practice.
    for (const char* medal : {"SILVER", "PRACTICE"}) {
        router->show_screen(screen_request::DailyResults{medal, 0, ""});
        settle();
        EXPECT_EQ(button("BACK TO HOME"), nullptr) << medal;
        EXPECT_EQ(router->current<DailyResultsScreen>()->submission_notice, nullptr) << medal;
        const int before = replay.leaves;
        click("LEAVE REPLAY");
        key(Qt::Key_Return);
        EXPECT_EQ(replay.leaves, before + 2) << medal;
        EXPECT_EQ(router->current<HomeScreen>(), nullptr);
    }
    EXPECT_FALSE(game->run().run_in_progress());
    game->replay = nullptr;
}

namespace {

// A leaderboard that takes every score and answers only when the test says so.
struct QuietLeaderboard : ScoreSubmitter {
    int sent = 0;
    void submit(Board, int64_t, const ScorePayload&) override { ++sent; }
};

}  // namespace

TEST_F(RunScreensTest, SubmissionNoticeShowsWhatTheLeaderboardSaid) {
    // No leaderboard: the controller reports the submission as failed before the screen is
    // built, and the notice says so from the start, claiming nothing was sent.
    finish_run(300, "TEA", 1, 1);
    const QString failed = QString::fromUtf8(GameManager::SUBMISSION_FAILED_TEXT);
    EXPECT_TRUE(shows(failed));
    EXPECT_FALSE(texts().join("\n").contains("posted"));

    // A leaderboard that answers later: the notice waits, then reads the answer.
    QuietLeaderboard leaderboard;
    game->submitter = &leaderboard;
    finish_run(300, "TEA", 1, 1);
    EXPECT_EQ(leaderboard.sent, 1);
    EXPECT_TRUE(shows(QString::fromUtf8(GameManager::SUBMISSION_SENDING_TEXT)));
    game->on_score_submitted(true, false);
    EXPECT_TRUE(shows(QString::fromUtf8(GameManager::SUBMISSION_RECEIVED_TEXT)));
    EXPECT_FALSE(shows(QString::fromUtf8(GameManager::SUBMISSION_SENDING_TEXT)));
    game->submitter = nullptr;
}

namespace {

// Every text on show stays inside its own box and on the canvas: single lines shrink to fit,
// longer texts wrap.
void expect_texts_fit(const test::ScreensFixture& f, const char* state) {
    for (Label* label : ScreenParts::labels(f.router->root())) {
        if (!label->isVisible() || !label->scene() || label->text().isEmpty() || label->width() <= 0) continue;
        // The faint stars that a container scatters at the screen's edges are no one's text.
        if (label->parentItem() == f.router->root()) continue;
        const TextStyle& style = label->style();
        double text_width = label->boundingRect().width() - 2.0 * (style.outline + 2.0);
        if (style.shadow.alpha() > 0) text_width -= std::abs(style.shadow_offset.x());
        EXPECT_LE(text_width, label->width() + 1.0) << state << ": " << label->text().toStdString();
        const QRectF on_canvas = label->mapRectToScene(QRectF(QPointF(0, 0), label->size()));
        EXPECT_GE(on_canvas.left(), -0.5) << state << ": " << label->text().toStdString();
        EXPECT_LE(on_canvas.right(), ScreenKit::CANVAS_WIDTH + 0.5) << state << ": " << label->text().toStdString();
    }
}

}  // namespace

TEST_F(RunScreensTest, NoTextRunsPastItsCardAtTheLengthsTheGameMakes) {
    // The longest names the game makes up, and the longest a player may choose.
    for (const char* name : {"Mighty Badger-DDDD", "Cosmic Falcon-0D0D", "Golden Falcon-BBBB"}) {
        game->saves.record_for_fixtures()["player_name"] = name;
        game->saves.record_for_fixtures()["player_name_auto"] = true;
        game->start_game();
        expect_texts_fit(*this, name);
    }
    game->saves.set_player_name("WWWWWWWWWWWWWWWWWWWW");
    game->saves.record_for_fixtures()["high_score"] = 99999;
    game->saves.record_for_fixtures()["daily_streak"] = 365;
    game->show_home();
    expect_texts_fit(*this, "home");

    game->saves.record_for_fixtures()["high_score"] = 12000;
    game->saves.record_for_fixtures()["longest_word"] = "";
    finish_run(99999, "CHARACTERISTICS", 999, 99);
    expect_texts_fit(*this, "run complete");
    click("COPY SCORE CARD");
    expect_texts_fit(*this, "score card copied");

    game->start_run(true, game->today(), false);
    game->run().arrange([&](RunSetup& s) {
        s.score = 99999;
        s.daily_featured_word = "wallowed";
        s.daily_featured_found = true;
    });
    router->show_screen(screen_request::DailyResults{"SILVER", 2, "DAILY STARTER"});
    expect_texts_fit(*this, "daily results");
    game->run().arrange([&](RunSetup& s) { s.daily_featured_found = false; });
    router->show_screen(screen_request::DailyResults{"NONE", 0, ""});
    expect_texts_fit(*this, "daily results, not found");

    game->saves.record_daily(game->today(), 99999, "GOLD", "wallowed", true);
    game->saves.record_daily_practice(game->today() - 1, 99999, "wallowed", false);
    router->show<DailyHistoryScreen>();
    expect_texts_fit(*this, "history");
    router->show<DailyArchiveScreen>();
    expect_texts_fit(*this, "archive");
    for (bool practice : {false, true}) {
        router->show<DailyBriefingScreen>(game->today() - 1, practice);
        expect_texts_fit(*this, "briefing");
    }
}
