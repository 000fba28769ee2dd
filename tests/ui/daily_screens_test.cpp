// The Daily Challenge's screens: the briefing, the history, the archive and the results, where
// each leads and what each shows from the save and the run that ended.
#include <gtest/gtest.h>

#include "run/run_rules.h"
#include "base/json_values.h"
#include "screens_fixture.h"
#include "ui/backdrop.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/screens/daily_archive_screen.h"
#include "ui/screens/daily_briefing_screen.h"
#include "ui/screens/daily_history_screen.h"
#include "ui/screens/daily_results_screen.h"
#include "ui/screens/daily_texts.h"
#include "ui/screens/home_screen.h"
#include "ui/screens/run_texts.h"

using namespace glimdrop;

namespace {

// A game with its screens from ScreensFixture: tests open a screen through the router, act by
// click() and key(), and read the result with shows() and texts(). The dictionary is in place
// before a test body runs, because the featured words are drawn from it.
struct DailyScreensTest : ::testing::Test, test::ScreensFixture {
    DailyScreensTest() {
        game->saves.set_player_name("Tester");
        // The featured words come from the packaged word list.
        game->run().set_dictionary(DictionaryService(std::string(GLIMDROP_SOURCE_ASSETS) + "/dictionaries/en_gb_game.txt"));
        // Loads from the service set just above, so the two calls keep this order.
        game->run().load_dictionary();
    }
    int64_t today() const { return game->today(); }
    // A Daily Challenge of `day` that ends with `score` (the featured word found or not).
    void finish_daily(bool practice, int64_t day, int64_t score, bool found) {
        // The run is really started and then has its outcome written into it, so no word has to be
        // played. The callers expect the results screen to be current afterwards.
        game->start_run(true, day, practice);
        game->run().arrange([&](RunSetup& s) {
            s.score = score;
            s.daily_featured_found = found;
        });
        // The arranged score and flag must be in the run by now, since the results are made from
        // the run as it ends.
        end_run();
        settle();
    }
};

}  // namespace

// Each case opens the briefing twice: once to start the run and check its day, kind and word, and
// once to leave by BACK.
TEST_F(DailyScreensTest, BriefingStartsTheRunOfItsDayAndItsBackGoesHome) {
    struct Case {
        int64_t day;
        bool practice;
        const char* title;
        const char* subtitle;
    };
    // A day of -1 asks for today's challenge; the practice case names its day, three days back.
    const Case cases[] = {
        {-1, false, "☀ DAILY CHALLENGE", "THE SAME PUZZLE FOR EVERYONE TODAY"},
        {today() - 3, true, "🗓 PRACTICE CHALLENGE", "PAST PUZZLE • PRACTICE ONLY"},
    };
    for (const Case& c : cases) {
        // The screen is given c.day as it stands and only the expected values use the resolved
        // day. For -1 the screen and the run must therefore arrive at today by themselves.
        const int64_t day = c.day < 0 ? today() : c.day;
        router->show<DailyBriefingScreen>(c.day, c.practice);
        EXPECT_TRUE(shows(QString::fromUtf8(c.title)));
        EXPECT_TRUE(shows(QString::fromUtf8(c.subtitle)));
        EXPECT_TRUE(shows(DailyTexts::briefing_rules(c.practice)));
        EXPECT_TRUE(shows("FEATURED WORD  •  +750 POINTS"));
        const QString word = QString::fromStdString(game->daily_featured_for_day(day));
        // Stops on an empty word, as looking for an empty text would say nothing about the card.
        ASSERT_FALSE(word.isEmpty());
        EXPECT_TRUE(shows(word));
        for (const char* target : {"BRONZE", "600+", "SILVER", "1,300+", "GOLD", "2,200+"}) EXPECT_TRUE(shows(target));
        click("START 3-MINUTE RUN");
        EXPECT_TRUE(game->run().running() && game->run().daily_mode());
        EXPECT_EQ(game->run().daily_day(), day);
        EXPECT_EQ(game->run().daily_archive_mode(), c.practice);
        // Only the run's word is upper-cased here; the one from daily_featured_for_day has to come
        // in capitals already, or this fails.
        EXPECT_EQ(QString::fromStdString(game->run().daily_featured_word()).toUpper(), word);

        router->show<DailyBriefingScreen>(c.day, c.practice);
        click("BACK");
        EXPECT_NE(router->current<HomeScreen>(), nullptr) << c.practice;
    }
}

TEST_F(DailyScreensTest, EmptyHistoryShowsAnOpenWeekAndTheEmptyPanel) {
    router->show<DailyHistoryScreen>();
    EXPECT_TRUE(shows("📅  DAILY HISTORY"));
    EXPECT_TRUE(shows(DailyTexts::empty_history_text()));
    // Today and the six days before it, by day of the month alone. With the clock on 4 October
    // that is 4, 3, 2, 1, 30, 29 and 28, so the week runs across the end of a month.
    for (int64_t d = 0; d < 7; ++d) EXPECT_TRUE(shows(QString::number(date_for_day(today() - d).day))) << d;
    // With no run saved no day may be ticked, and a tick in any text of the screen would show up
    // in the joined string.
    EXPECT_FALSE(texts().join("").contains("✓"));
    click("PAST CHALLENGES");
    EXPECT_NE(router->current<DailyArchiveScreen>(), nullptr);
    click("BACK TO HISTORY");
    ASSERT_NE(router->current<DailyHistoryScreen>(), nullptr);
    click("BACK TO HOME");
    EXPECT_NE(router->current<HomeScreen>(), nullptr);
}

// Three saved runs, one on 24 September and two on 3 October, must give two month headings.
TEST_F(DailyScreensTest, HistoryListsEachRunUnderItsMonth) {
    // The clock's day is 20000: 4 October 2024. Days of September and October.
    game->saves.record_daily(today() - 10, 700, "BRONZE", "peppered", false);
    game->saves.record_daily_practice(today() - 1, 320, "dinged", false);
    game->saves.record_daily(today() - 1, 1400, "SILVER", "dinged", true);
    router->show<DailyHistoryScreen>();
    const QStringList shown = texts();
    const QString october = "✦  " + DailyTexts::month_title(today());
    const QString september = "✦  " + DailyTexts::month_title(today() - 10);
    ASSERT_NE(october, september);
    const int newer = int(shown.indexOf(october)), older = int(shown.indexOf(september));
    // indexOf gives -1 for a missing text, and a missing October would then pass as standing
    // before September. Both are therefore required first.
    ASSERT_GE(newer, 0);
    ASSERT_GE(older, 0);
    EXPECT_LT(newer, older);
    EXPECT_EQ(shown.count(october), 1);
    // The practice and the counted run of one day are two cards.
    EXPECT_TRUE(shows("✦  " + DailyTexts::date_text(today() - 1) + "  •  PRACTICE"));
    EXPECT_TRUE(shows("🥈  " + DailyTexts::date_text(today() - 1) + "  •  SILVER"));
    // The tick before the word marks it as found in that run; the practice run on the next line
    // did not find it. The word is saved in small letters and shown in capitals.
    EXPECT_TRUE(shows("1400 POINTS   •   FEATURED: ✓ DINGED"));
    EXPECT_TRUE(shows("320 POINTS   •   FEATURED: DINGED"));
    // Yesterday is ticked for its counted run; today is not done yet.
    const QString yesterday = QString::number(date_for_day(today() - 1).day);
    EXPECT_TRUE(shows("✓\n" + yesterday));
    EXPECT_FALSE(shows(DailyTexts::empty_history_text()));
}

TEST_F(DailyScreensTest, ArchiveOffersTheSevenDaysBeforeTodayAsPractice) {
    router->show<DailyArchiveScreen>();
    for (int64_t d = 1; d <= 7; ++d) {
        const QString heading = DailyTexts::archive_heading(d, today());
        ASSERT_TRUE(button(heading)) << d;
        click(heading);
        auto* briefing = router->current<DailyBriefingScreen>();
        ASSERT_NE(briefing, nullptr) << d;
        EXPECT_EQ(briefing->challenge_day(), today() - d);
        EXPECT_TRUE(briefing->archive_mode());
        // The click has left the archive for the briefing, so it is opened again for the next day.
        // After the last round it is the current screen for the checks that follow.
        router->show<DailyArchiveScreen>();
    }
    EXPECT_FALSE(texts().join("\n").contains(DailyTexts::date_text(today())));
    // Counts texts equal to the whole line, so an eighth day on offer fails as surely as a missing
    // one.
    EXPECT_EQ(texts().count("3-minute practice puzzle  •  no rewards"), 7);
}

TEST_F(DailyScreensTest, ResultsFollowTheMedalTheRewardAndTheKindOfRun) {
    struct Case {
        bool practice;
        int64_t score;
        const char* headline;
        const char* icon;
        QColor colour;
        const char* reward;
        bool notice;
    };
    // The scores sit around the limits the briefing shows: 1300 and 600 just earn silver and
    // bronze, and 599 falls one short. The practice run's 2500 is beyond gold and still earns
    // nothing, so the kind of run outranks the score.
    const Case cases[] = {
        {false, 2300, "GOLD MEDAL!", "🥇", Palette::GOLD, "⚡  +3 STORM CHARGES", true},
        {false, 1300, "SILVER MEDAL!", "🥈", QColor(0xd7, 0xe1, 0xef), "⚡  +2 STORM CHARGES", true},
        {false, 600, "BRONZE MEDAL!", "🥉", QColor(0xd9, 0x95, 0x5b), "⚡  +1 STORM CHARGE", true},
        {false, 599, "CHALLENGE COMPLETE", "✦", Palette::MUTED_TEXT, "REACH BRONZE TO EARN STORM CHARGES", true},
        {true, 2500, "PRACTICE COMPLETE", "✦", Palette::MUTED_TEXT, "PRACTICE RUN • NO MEDALS OR REWARDS", false},
    };
    const QString failed = QString::fromUtf8(GameManager::SUBMISSION_FAILED_TEXT);
    // Raised before each use, so the four counted runs fall on today() - 19 to today() - 16. The
    // practice run uses today() - 2, outside that row of days.
    int64_t day = today() - 20;
    for (const Case& c : cases) {
        // A new counted day each time, one after the other: the streak grows.
        finish_daily(c.practice, c.practice ? today() - 2 : ++day, c.score, false);
        auto* results = router->current<DailyResultsScreen>();
        ASSERT_NE(results, nullptr) << c.score;
        EXPECT_TRUE(shows(QString::fromUtf8(c.headline))) << c.score;
        EXPECT_TRUE(shows("DAILY CHALLENGE COMPLETE"));
        EXPECT_EQ(results->medal_icon->text(), QString::fromUtf8(c.icon));
        EXPECT_EQ(results->medal_icon->color(), c.colour);
        EXPECT_TRUE(shows(QString::fromUtf8(c.reward))) << c.score;
        EXPECT_TRUE(shows(QString::number(c.score)));
        // Checks both ways: the notice must be there after a counted run and must be absent after
        // practice.
        EXPECT_EQ(shows(failed), c.notice) << c.score;
        EXPECT_FALSE(results->medal_icon->findChildren<QAbstractAnimation*>().isEmpty());
    }
    // Four counted days in a row, then a practice run that leaves the streak alone.
    EXPECT_TRUE(shows("🔥  DAILY STREAK: 4 DAYS"));
}

TEST_F(DailyScreensTest, ResultsShowTheFirstStepAndTheFeaturedWord) {
    // The first counted daily on this save completes the first step and starts a streak of one,
    // written "1 DAY" without the plural. The practice run further down must not announce the step
    // again.
    finish_daily(false, today(), 100, true);
    const QString word = QString::fromStdString(game->run().daily_featured_word()).toUpper();
    EXPECT_TRUE(shows("⚡ FIRST STEP COMPLETE: DAILY STARTER  +1 CHARGE"));
    EXPECT_TRUE(shows("✓ FEATURED WORD " + word + "  •  +750 CLAIMED"));
    EXPECT_TRUE(shows("🔥  DAILY STREAK: 1 DAY"));

    finish_daily(true, today() - 1, 100, false);
    EXPECT_FALSE(texts().join("\n").contains("FIRST STEP"));
    EXPECT_TRUE(shows(DailyTexts::featured_line(false, QString::fromStdString(game->run().daily_featured_word()))));
}

TEST_F(DailyScreensTest, ResultsGoHomeByTheCardAndByEitherKey) {
    // Zero is no key and stands for the click on the card's button. Each way out needs a results
    // screen of its own, hence a new run every round.
    for (int k : {0, int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        finish_daily(true, today() - 1, 100, false);
        ASSERT_NE(router->current<DailyResultsScreen>(), nullptr);
        if (k == 0)
            click("BACK TO HOME");
        else
            key(k);
        EXPECT_NE(router->current<HomeScreen>(), nullptr) << k;
    }
}

TEST_F(DailyScreensTest, NoTextStandsOnTheDailySkysMoon) {
    // Saves 14 days, from 40 back to 1 in steps of 3, so that the history is long enough to
    // scroll.
    for (int64_t d = 40; d >= 1; d -= 3) game->saves.record_daily(today() - d, 700 + d, "BRONZE", "peppered", false);
    // The part of the canvas where the daily picture's moon and its ring of stars are drawn.
    auto moon = [this]() -> QRectF {
        for (QGraphicsItem* layer : router->root()->childItems())
            if (auto* backdrop = dynamic_cast<Backdrop*>(layer); backdrop && backdrop->image_path().contains("daily")) {
                EXPECT_TRUE(backdrop->has_image());
                const QRectF image = backdrop->image_rect();
                const QRectF& m = ScreenKit::DAILY_MOON;
                // DAILY_MOON is kept in fractions of the picture, so it follows the picture's size
                // and place. A left of 0.5 in a picture 800 wide that starts at x = -40 would lie
                // at 360.
                const QRectF at(image.left() + m.left() * image.width(), image.top() + m.top() * image.height(),
                                m.width() * image.width(), m.height() * image.height());
                return backdrop->mapRectToScene(at);
            }
        // A null rectangle intersects nothing, so without this failure a screen lacking the
        // backdrop would pass unnoticed. ADD_FAILURE does not return, which lets the lambda still
        // give back a value.
        ADD_FAILURE() << "no daily backdrop";
        return {};
    };
    auto texts_clear_of_the_moon = [&](const char* screen) {
        // Worked out anew on each call, since the backdrop is looked up under whatever screen is
        // on show.
        const QRectF sky = moon() & QRectF(0, 0, ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT);
        for (Label* label : ScreenParts::labels(router->root())) {
            if (!label->isVisible() || !label->scene() || label->text().isEmpty()) continue;
            // Only what a player can see: a label scrolled out of its area is not on screen.
            QRectF drawn = label->mapRectToScene(label->boundingRect());
            // Goes up through every parent, so nested areas clip one after another. A label
            // scrolled wholly out is left with an empty rectangle, which meets nothing.
            for (QGraphicsItem* up = label->parentItem(); up; up = up->parentItem())
                if (auto* area = dynamic_cast<ScrollArea*>(up))
                    drawn &= area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
            EXPECT_FALSE(drawn.intersects(sky)) << screen << ": " << label->text().toStdString();
        }
    };
    game->view->show_screen(screen_request::DailyBriefing{today(), false});
    texts_clear_of_the_moon("briefing");
    router->show<DailyArchiveScreen>();
    texts_clear_of_the_moon("archive");
    game->show_daily_leaderboard();
    texts_clear_of_the_moon("daily board, no server");
    game->show_normal_leaderboard();
    texts_clear_of_the_moon("normal board, no server");
    finish_daily(true, today() - 2, 900, false);
    texts_clear_of_the_moon("results");
    // The history scrolls its texts across the sky.
    router->show<DailyHistoryScreen>();
    auto* history = router->current<DailyHistoryScreen>();
    ASSERT_NE(history, nullptr);
    // A history that fitted its area would leave the loop below nothing to scroll.
    ASSERT_GT(history->scroll_area->max_scroll(), 0.0);
    // The bound lies one step past the end so that the end itself is covered: a range of 50 would
    // be tried at 0, 20, 40 and 60.
    for (double at = 0; at <= history->scroll_area->max_scroll() + 20; at += 20) {
        history->scroll_area->set_scroll(at);
        texts_clear_of_the_moon("history");
    }
}
