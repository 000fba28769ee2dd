/*
 * Lays out the home page as a single column: logo and titles, action cards with two record panels
 * among them, and the exit button last. What depends on the player, such as the name, the best
 * score, the streak and whether today's challenge is open, is read while the page is built, and
 * nothing here refreshes it afterwards. Each button gets a handler that either calls the game
 * controller or asks the router for another screen.
 */
#include "ui/screens/home_screen.h"

#include "session/game_manager.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/picture.h"
#include "ui/screen_kit.h"
#include "ui/screens/daily_history_screen.h"
#include "ui/screens/help_screen.h"
#include "ui/screens/home_texts.h"
#include "ui/screens/screen_parts.h"
#include "ui/screens/screen_router.h"
#include "ui/screens/settings_screen.h"

namespace glimdrop {

namespace {

// The cards' own colours; the kit's palette gives PLAY's and SETTINGS'.
QColor daily_colour() { return Palette::rgba(0.42, 0.2, 0.6, 0.95); }
// Shared by the two leaderboard cards, so a change here recolours both.
QColor board_colour() { return Palette::rgba(0.06, 0.38, 0.48, 0.94); }
QColor records_colour() { return Palette::rgba(0.5, 0.35, 0.08, 0.94); }
QColor profile_colour() { return Palette::rgba(0.1, 0.4, 0.34, 0.94); }
QColor history_colour() { return Palette::rgba(0.32, 0.2, 0.58, 0.95); }
QColor achievements_colour() { return Palette::rgba(0.44, 0.17, 0.43, 0.94); }
QColor help_colour() { return Palette::rgba(0.12, 0.36, 0.56, 0.94); }

// The panel itself is dark blue; the gold comes from the titles that the caller puts in it. It
// joins the column before it is filled, so the order of the calls to this function sets its place
// on the page.
Panel* gold_panel(const ScreenKit& kit, BoxLayout* column) {
    auto* panel = column->add(new Panel(kit._style(Palette::rgba(0.07, 0.12, 0.25, 0.9), 22)));
    panel->set_extra_margins({0, 16, 0, 16});
    panel->set_spacing(6);
    return panel;
}

}  // namespace

void HomeScreen::build() {
    BoxLayout* column = kit()._home_container();
    GameManager* game = &this->game();
    ScreenRouter* router = &this->router();
    // One reading of the records serves both the best score and the streak panel, so the two agree
    // with each other.
    const SaveManager::Records records = game->saves.records();

    auto* logo = column->add(new Picture(kit().asset(ScreenKit::APP_ICON), Picture::Mode::FIT));
    logo->set_min_height(82);
    ScreenParts::title(column, QStringLiteral("GLIMDROP"), Palette::MAIN_TEXT, 52);
    ScreenParts::title(column, QStringLiteral("BUILD WORDS  •  BEAT THE FALL"), Palette::MUTED_TEXT, 21, false);
    ScreenParts::title(column, HomeTexts::playing_as(QString::fromStdString(game->saves.player_name())),
                       Palette::MUTED_TEXT, 21, false);

    // Adds a card at the end of the column and hands back its button for the caller to connect or
    // disable. The order of the calls is therefore the order on the page. The detail is a QString,
    // unlike the icon and the heading, because some details are worked out by HomeTexts.
    auto card = [this, column](const char* icon, const char* heading, const QString& detail, const QColor& colour) {
        return column->add(
            kit()._make_home_action(QString::fromUtf8(icon), QString::fromUtf8(heading), detail, colour));
    };

    Button* play = card("▶", "PLAY", QStringLiteral("Start a fresh word run"), Palette::play_card());
    // The handler copies the pointer, as the local variable is gone by the time of a click. The
    // screen given as context drops the connection when it is destroyed. The handlers below follow
    // the same pattern.
    connect(play, &Button::clicked, this, [game] { game->start_game(); });

    // One answer decides both the wording and the state of the card, so they cannot disagree: when
    // it is false the card reads COMPLETED and is disabled, when true it reads PLAY NOW and can be
    // pressed.
    const bool open_today = game->saves.can_play_daily(game->today());
    daily_card = card("☀", "DAILY CHALLENGE", HomeTexts::daily_card_detail(open_today), daily_colour());
    daily_card->set_disabled(!open_today);
    connect(daily_card, &Button::clicked, this, [game] { game->start_daily_challenge(); });

    Button* normal_board =
        card("🏆", "TODAY'S HIGH SCORES", QStringLiteral("Best normal Play runs from every player"), board_colour());
    connect(normal_board, &Button::clicked, this, [game] { game->show_normal_leaderboard(); });
    Button* daily_board =
        card("🏆", "DAILY LEADERBOARD", QStringLiteral("See today's players and high scores"), board_colour());
    connect(daily_board, &Button::clicked, this, [game] { game->show_daily_leaderboard(); });

    Panel* best = gold_panel(kit(), column);
    ScreenParts::title(best, QStringLiteral("★  PERSONAL BEST  ★"), Palette::GOLD, 26);
    // The score is drawn at size 48 under a heading of 26, so that the number stands out.
    ScreenParts::title(best, HomeTexts::personal_best(records.high_score), Palette::GOLD, 48);

    Button* top_ten = card("🏆", "MY TOP 10", QStringLiteral("Your strongest normal runs"), records_colour());
    connect(top_ten, &Button::clicked, this, [game] { game->show_scores(); });
    Button* profile = card("♙", "PLAYER PROFILE", QStringLiteral("Change your display name"), profile_colour());
    connect(profile, &Button::clicked, this, [game] { game->show_player_profile(); });

    Panel* streak = gold_panel(kit(), column);
    ScreenParts::title(streak, HomeTexts::streak_panel(records.daily_streak), Palette::GOLD, 26);

    Button* history =
        card("📅", "DAILY HISTORY", QStringLiteral("Your medals, scores and featured words"), history_colour());
    // This screen is opened through the router, not the controller. The template call names the
    // screen's type, which is why its header is included above; the settings and help cards do the
    // same.
    connect(history, &Button::clicked, this, [router] { router->show<DailyHistoryScreen>(); });
    Button* achievements =
        card("🏅", "ACHIEVEMENTS", QStringLiteral("Track your Glimdrop milestones"), achievements_colour());
    connect(achievements, &Button::clicked, this, [game] { game->show_achievements(); });
    Button* settings = card("⚙", "SETTINGS", QStringLiteral("Sound, music and vibration"), Palette::back_card());
    connect(settings, &Button::clicked, this, [router] { router->show<SettingsScreen>(); });
    Button* help = card("?", "HOW TO PLAY", QStringLiteral("Tile powers, scores and word-building"), help_colour());
    connect(help, &Button::clicked, this, [router] { router->show<HelpScreen>(); });

    // A plain button from the kit, not an action card, so it has no icon, detail line or colour of
    // its own.
    Button* leave = column->add(kit()._make_button(QStringLiteral("EXIT GAME")));
    connect(leave, &Button::clicked, this, [game] { game->quit_game(); });
}

}  // namespace glimdrop
