// Start-up, home, help, settings and the name warning: where every card and button leads, and
// the texts that follow the save.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "base/json_values.h"
#include "screens_fixture.h"
#include "ui/palette.h"
#include "ui/reduced_motion.h"
#include "ui/screens/achievements_screen.h"
#include "ui/screens/daily_briefing_screen.h"
#include "ui/screens/daily_history_screen.h"
#include "ui/screens/help_screen.h"
#include "ui/screens/home_screen.h"
#include "ui/screens/home_texts.h"
#include "ui/screens/leaderboard_screen.h"
#include "ui/screens/name_warning_screen.h"
#include "ui/screens/player_profile_screen.h"
#include "ui/screens/records_screen.h"
#include "ui/screens/settings_screen.h"
#include "ui/screens/splash_screen.h"
#include "ui/toggle_switch.h"
#include "../session/press_pause.h"

using namespace glimdrop;

namespace {

// Drives the fixture's game and router: a test edits the save, shows a screen, clicks a card by
// its text, then checks the current screen, the shown texts or the save.
struct HomeScreensTest : ::testing::Test, test::ScreensFixture {
    // With a name set this way PLAY and DAILY CHALLENGE go straight on; with a generated one the
    // name warning comes in between, so tests about other things call this first.
    void chosen_name() { game->saves.set_player_name("Tester"); }
    void home() {
        game->show_home();
        settle();
    }
};

}  // namespace

TEST_F(HomeScreensTest, StartUpShowsTheSplashThenHome) {
    game->start_up();
    EXPECT_NE(router->current<SplashScreen>(), nullptr);
    EXPECT_TRUE(shows("GLIMDROP"));
    EXPECT_TRUE(shows("Loading words…"));
    // The two waits add up: the splash must still stand at 1.0 and be gone by 1.3, so the change
    // has to fall between them.
    frames(1.0);
    EXPECT_NE(router->current<SplashScreen>(), nullptr);
    frames(0.3);
    EXPECT_NE(router->current<HomeScreen>(), nullptr);
}

TEST_F(HomeScreensTest, HomeShowsEveryRowInItsOrder) {
    chosen_name();
    // Written straight into the record, since no run is played here; the number is expected back
    // as plain digits, without separators.
    game->saves.record_for_fixtures()["high_score"] = 12345;
    home();
    const QStringList expected = {
        "GLIMDROP",
        "BUILD WORDS  •  BEAT THE FALL",
        "PLAYING AS  Tester",
        "▶",
        "PLAY",
        "Start a fresh word run",
        "☀",
        "DAILY CHALLENGE",
        "Same puzzle for everyone  •  PLAY NOW",
        "🏆",
        "TODAY'S HIGH SCORES",
        "Best normal Play runs from every player",
        "🏆",
        "DAILY LEADERBOARD",
        "See today's players and high scores",
        "★  PERSONAL BEST  ★",
        "12345",
        "🏆",
        "MY TOP 10",
        "Your strongest normal runs",
        "♙",
        "PLAYER PROFILE",
        "Change your display name",
        "🔥  DAILY STREAK  •  0 DAYS",
        "📅",
        "DAILY HISTORY",
        "Your medals, scores and featured words",
        "🏅",
        "ACHIEVEMENTS",
        "Track your Glimdrop milestones",
        "⚙",
        "SETTINGS",
        "Sound, music and vibration",
        "?",
        "HOW TO PLAY",
        "Tile powers, scores and word-building",
        "EXIT GAME",
    };
    // The whole list is compared, so a missing, extra or moved text fails. Without the title the
    // loop would drop everything, and the comparison would fail on an empty list.
    QStringList shown = texts();
    // The five faint stars of the container come first.
    while (!shown.isEmpty() && shown.front() != "GLIMDROP") shown.pop_front();
    EXPECT_EQ(shown, expected);
}

TEST_F(HomeScreensTest, StreakPanelFollowsTheSavedStreak) {
    struct Case {
        nlohmann::json streak;
        const char* text;
    };
    // Only 1 takes the singular DAY. Null stands for a save without the key, which has to read
    // like 0.
    for (const Case& c : {Case{0, "🔥  DAILY STREAK  •  0 DAYS"}, Case{1, "🔥  DAILY STREAK  •  1 DAY"},
                          Case{2, "🔥  DAILY STREAK  •  2 DAYS"}, Case{nullptr, "🔥  DAILY STREAK  •  0 DAYS"}}) {
        if (c.streak.is_null())
            game->saves.record_for_fixtures().erase("daily_streak");
        else
            game->saves.record_for_fixtures()["daily_streak"] = c.streak;
        home();
        EXPECT_TRUE(shows(QString::fromUtf8(c.text))) << c.text;
    }
}

TEST_F(HomeScreensTest, EveryCardLeadsWhereItSays) {
    chosen_name();
    struct Case {
        const char* card;
        // Called only after the click: it asks the router for the screen that is current then, not
        // when the table is built.
        std::function<bool()> arrived;
    };
    // Makes the check for one of the two boards. The inner lambda copies the mode pointer, which
    // stays good because string literals outlive the test.
    auto board = [this](const char* mode) {
        return [this, mode] {
            auto* screen = router->current<LeaderboardScreen>();
            // Name lookup in front of :: skips variables, so the local called board does not hide
            // board::name. The null test comes first, so a wrong screen fails the check instead of
            // crashing it.
            return screen != nullptr && board::name(screen->board()) == mode;
        };
    };
    // EXIT GAME stands last and expects a count of exactly 1, so a quit caused by an earlier card
    // would show up here too.
    const Case cases[] = {
        {"PLAY", [this] { return screen() != nullptr && game->run().running() && !game->run().daily_mode(); }},
        {"DAILY CHALLENGE",
         [this] {
             // The briefing has an archive mode as well, so being on it is not enough: it has to
             // hold today's challenge and not be in that mode.
             auto* b = router->current<DailyBriefingScreen>();
             return b && b->challenge_day() == game->today() && !b->archive_mode();
         }},
        {"TODAY'S HIGH SCORES", board("normal")},
        {"DAILY LEADERBOARD", board("daily")},
        {"MY TOP 10", [this] { return router->current<RecordsScreen>() != nullptr; }},
        {"PLAYER PROFILE", [this] { return router->current<PlayerProfileScreen>() != nullptr; }},
        {"DAILY HISTORY", [this] { return router->current<DailyHistoryScreen>() != nullptr; }},
        {"ACHIEVEMENTS", [this] { return router->current<AchievementsScreen>() != nullptr; }},
        {"SETTINGS", [this] { return router->current<SettingsScreen>() != nullptr; }},
        {"HOW TO PLAY", [this] { return router->current<HelpScreen>() != nullptr; }},
        {"EXIT GAME", [this] { return quits == 1; }},
    };
    for (const Case& c : cases) {
        home();
        click(QString::fromUtf8(c.card));
        EXPECT_TRUE(c.arrived()) << c.card;
    }
    // Every screen a card opened leads back home.
    home();
    click("MY TOP 10");
    click("BACK TO HOME");
    EXPECT_NE(router->current<HomeScreen>(), nullptr);
}

TEST_F(HomeScreensTest, TodaysCardIsDisabledOnceTodayIsRecordedAndItsPressDoesNothing) {
    chosen_name();
    game->saves.record_daily(game->today(), 800, "BRONZE");
    home();
    Button* daily = router->current<HomeScreen>()->daily_card;
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->is_disabled());
    EXPECT_EQ(daily->current_look().fill, Palette::disabled_card());
    EXPECT_TRUE(shows("Same puzzle for everyone  •  COMPLETED"));
    EXPECT_TRUE(shows("DAILY CHALLENGE"));  // it keeps its heading and badge
    click(daily);
    EXPECT_NE(router->current<HomeScreen>(), nullptr);
    EXPECT_FALSE(game->run().run_in_progress());

    // A practice run of yesterday neither completes today nor reopens it.
    game->saves.record_for_fixtures()["daily_last_day"] = game->today() - 1;
    // With the last recorded day moved back to yesterday, today is open again; a practice result
    // for that same day must not close it.
    game->saves.record_daily_practice(game->today() - 1, 100);
    home();
    EXPECT_TRUE(shows("Same puzzle for everyone  •  PLAY NOW"));
    EXPECT_FALSE(router->current<HomeScreen>()->daily_card->is_disabled());
}

TEST_F(HomeScreensTest, GeneratedNameIsWarnedAboutAtEveryEntryPointUntilANameIsChosen) {
    // Name and flag are written directly, because set_player_name() would make the name a chosen
    // one and end the warning.
    game->saves.record_for_fixtures()["player_name"] = "Nova Otter-3F2A";
    game->saves.record_for_fixtures()["player_name_auto"] = true;
    // Two rounds show that playing on with the generated name does not count as choosing it: the
    // second PLAY has to warn again.
    for (int time = 0; time < 2; ++time) {
        home();
        click("PLAY");
        ASSERT_NE(router->current<NameWarningScreen>(), nullptr) << time;
        EXPECT_TRUE(shows("CHOOSE YOUR NAME?"));
        EXPECT_TRUE(shows(HomeTexts::name_warning_message("Nova Otter-3F2A")));
        click("PLAY AS NOVA OTTER-3F2A");
        EXPECT_TRUE(game->run().running() && !game->run().daily_mode()) << time;
    }
    home();
    // The warning has to remember which card led to it: here the same button goes on to today's
    // briefing, not to a normal run.
    click("DAILY CHALLENGE");
    ASSERT_NE(router->current<NameWarningScreen>(), nullptr);
    click("PLAY AS NOVA OTTER-3F2A");
    auto* briefing = router->current<DailyBriefingScreen>();
    ASSERT_NE(briefing, nullptr);
    EXPECT_FALSE(briefing->archive_mode());
    EXPECT_EQ(briefing->challenge_day(), game->today());

    home();
    click("PLAY");
    click("CHANGE MY NAME");
    EXPECT_NE(router->current<PlayerProfileScreen>(), nullptr);
    home();
    click("PLAY");
    // Turning back drops the PLAY that led here, so no run may be in progress afterwards.
    click("BACK TO HOME");
    EXPECT_NE(router->current<HomeScreen>(), nullptr);
    EXPECT_FALSE(game->run().run_in_progress());

    game->saves.set_player_name("Chosen");
    home();
    click("PLAY");
    EXPECT_TRUE(game->run().running());
    EXPECT_EQ(router->current<NameWarningScreen>(), nullptr);
}

TEST_F(HomeScreensTest, HelpHasItsNineCardsTheKeyboardCardAndTheWayBack) {
    router->show<HelpScreen>();
    QStringList headings;
    for (const HomeTexts::Card& card : HomeTexts::HELP_CARDS) headings << QString::fromUtf8(card.heading);
    headings << "KEYBOARD"
             << "BACK TO HOME";
    QStringList shown;
    // Keeps only texts that equal a heading, in screen order and with repeats, so a heading shown
    // twice or out of place fails the comparison.
    for (const QString& text : texts())
        if (headings.contains(text)) shown << text;
    EXPECT_EQ(shown, headings);
    EXPECT_TRUE(shows("?  HOW TO PLAY"));
    EXPECT_TRUE(shows("⌨"));
    EXPECT_TRUE(
        shows("Tap tiles in the order you want. Selected tiles turn orange-red with a tick. Tap Submit Word "
              "when you are ready."));
    click("BACK TO HOME");
    EXPECT_NE(router->current<HomeScreen>(), nullptr);
}

TEST_F(HomeScreensTest, SettingsAreSavedOnlyByTheBackCard) {
    // All three start on, so each flip below turns something off and the untouched middle one has
    // a value to keep.
    game->saves.save_settings(true, true, true);
    auto* settings = router->show<SettingsScreen>();
    const std::string before = save_text();
    ASSERT_TRUE(settings->switches[0] && settings->switches[2]);
    click(settings->switches[0]);
    click(settings->switches[2]);
    EXPECT_EQ(settings->switches[0]->caption(), "OFF");
    EXPECT_EQ(settings->switches[1]->caption(), "ON");
    EXPECT_EQ(settings->switches[2]->caption(), "OFF");
    // Flipping changes the captions only: nothing is saved, the game still plays music.
    EXPECT_EQ(save_text(), before);
    EXPECT_TRUE(JsonValues::flag(game->saves.record(), "music_enabled", false));

    click("BACK TO HOME");
    EXPECT_NE(router->current<HomeScreen>(), nullptr);
    const nlohmann::json record = saved();
    // Switch 0 is music, 1 sound and 2 vibration; the middle one was not touched and has to be
    // written back as on.
    EXPECT_EQ(record["music_enabled"], false);
    EXPECT_EQ(record["sound_enabled"], true);
    EXPECT_EQ(record["vibration_enabled"], false);

    // The switches start from the saved values next time.
    settings = router->show<SettingsScreen>();
    EXPECT_FALSE(settings->switches[0]->is_on());
    EXPECT_TRUE(settings->switches[1]->is_on());
    EXPECT_FALSE(settings->switches[2]->is_on());
}

TEST_F(HomeScreensTest, ReducedMotionIsKeptInTheDesktopSettingsNotInTheSave) {
    QTemporaryDir dir;
    const QString file = dir.filePath("Glimdrop.conf");
    {
        // The inner block plays the first launch. QSettings writes its pending changes when it is
        // destroyed, so the closing brace puts the value in the file before the second launch
        // opens it.
        QSettings desktop(file, QSettings::IniFormat);
        ReducedMotion::attach(&desktop);
        auto* settings = router->show<SettingsScreen>();
        ASSERT_TRUE(settings->reduced_motion);
        EXPECT_TRUE(shows(QString::fromUtf8(ReducedMotion::TITLE)));
        EXPECT_EQ(settings->reduced_motion->caption(), "OFF");
        click(settings->reduced_motion);
        EXPECT_FALSE(ReducedMotion::on());  // a flip alone changes nothing
        const std::string before = save_text();
        click("BACK TO HOME");
        EXPECT_TRUE(ReducedMotion::on());
        // The save's own three settings are written again; nothing of this one goes there.
        EXPECT_FALSE(saved().contains("reduced_motion"));
        EXPECT_EQ(save_text().find("motion"), std::string::npos) << before;
        // Detached while desktop still exists, since ReducedMotion was given its address.
        ReducedMotion::attach(nullptr);
    }
    // The next launch reads it back, and the switch starts from it.
    ReducedMotion::set(false);
    QSettings next(file, QSettings::IniFormat);
    // The flag was just set to false with nothing attached, so the file must still hold true, and
    // the true after attach() can only have been read from there.
    EXPECT_TRUE(next.value(ReducedMotion::KEY).toBool());
    ReducedMotion::attach(&next);
    EXPECT_TRUE(ReducedMotion::on());
    auto* settings = router->show<SettingsScreen>();
    EXPECT_TRUE(settings->reduced_motion->is_on());
    click(settings->reduced_motion);
    click("BACK TO HOME");
    EXPECT_FALSE(ReducedMotion::on());
    // Two QSettings objects on one file in the same process share their values, so this sees the
    // change while next is still open.
    EXPECT_FALSE(QSettings(file, QSettings::IniFormat).value(ReducedMotion::KEY).toBool());
    ReducedMotion::attach(nullptr);
}

TEST_F(HomeScreensTest, ExitGameQuitsAtOnceAndWritesNothing) {
    home();
    const std::string before = save_text();
    click("EXIT GAME");
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(save_text(), before);
}

TEST_F(HomeScreensTest, HomeDuringAPausedRunRecordsNothing) {
    chosen_name();
    for (bool daily : {false, true}) {
        game->start_run(daily);
        // Puts in results that would show in the save: had quitting recorded the run, the high
        // score would be 1800 instead of 0 and a game would be counted.
        game->run().arrange([&](RunSetup& s) {
            s.score = 1800;
            s.words_made = 4;
            s.longest_word = "GARDENS";
        });
        frames(3.5);
        glimdrop::testing::press_pause(*game);
        ASSERT_TRUE(game->run().pause_menu_showing());
        click("QUIT TO HOME");
        EXPECT_NE(router->current<HomeScreen>(), nullptr);
        EXPECT_FALSE(game->run().running());
        const nlohmann::json record = saved();
        EXPECT_EQ(record["total_games"], 0) << daily;
        EXPECT_EQ(record["high_score"], 0) << daily;
        EXPECT_TRUE(record["recent_scores"].empty()) << daily;
        EXPECT_TRUE(record["daily_history"].empty()) << daily;
        // Quitting the daily run must not use up today's puzzle.
        EXPECT_TRUE(game->saves.can_play_daily(game->today())) << daily;
    }
    // The next run starts fresh.
    click("PLAY");
    // The daily round of the loop left 1800 points, four words and GARDENS in its run; none of it
    // may carry over.
    EXPECT_EQ(game->run().score(), 0);
    EXPECT_EQ(game->run().words_made(), 0);
    EXPECT_TRUE(game->run().longest_word().empty());
}
