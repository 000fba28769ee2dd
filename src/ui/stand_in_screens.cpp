// Screens and overlays that still lack their finished look: each is a plain notice card that
// leads where the finished one will, so that a run can be started, paused, ended and begun
// again. The game screen, its board and its effects are in game_screen.cpp.

#include <QCoreApplication>

#include "game/game_manager.h"
#include "persistence/save_values.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/game_screen.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/picture.h"

namespace glimdrop {

namespace {

// The fields point at string literals, so the table can be built at compile time;
// render_tutorial_step() turns them into QStrings.
struct TutorialPage {
    const char* icon;
    const char* title;
    const char* text;
};

// render_tutorial_step() clamps its index to 0..2, prints "/ 3" and changes the button's label at
// index 2, so adding or removing a page here means changing all three there.
constexpr TutorialPage TUTORIAL[] = {
    {"✓", "BUILD WORDS",
     "Tap letters in any order to build a word.\n\nSelected tiles turn orange-red with a tick.\nTap SUBMIT WORD when "
     "you are ready."},
    {"★", "USE POWER TILES",
     "★ doubles a word  •  ✦ triples it\n❄ freezes falling tiles  •  💣 clears packed columns\n\n5+ finds a five-letter "
     "word for you."},
    {"⚡", "BEAT THE FALL",
     "The board gets faster as you level up.\nIf it fills, your run ends.\n\nDaily medals earn Storm Charges for Board "
     "Flushes."},
};

}  // namespace

// Whatever `overlay` holds is closed before the new notice takes its place, so one notice can lead
// straight to the next without closing itself first.
void GameScreen::show_notice(int layer, const QString& title, const QString& text,
                             const std::vector<NoticeOverlay::Choice>& choices) {
    close_overlay();
    overlay = new NoticeOverlay(kit_, root_, layer, title, text, choices);
}

void GameScreen::close_overlay() {
    if (!overlay) return;
    overlay->hide();
    // A choice's callback can get here while the overlay's own button is still handling its click,
    // so deletion waits for the event loop. Hiding it takes it off the screen at once, and
    // clearing the pointer makes a second call do nothing.
    overlay->deleteLater();
    overlay = nullptr;
}

void GameScreen::show_splash() {
    clear_screen();
    BoxLayout* column = kit_._base_container();
    column->set_align(BoxLayout::Align::CENTER);
    auto* logo = column->add(new Picture(kit_.asset(ScreenKit::APP_ICON), Picture::Mode::FIT));
    logo->set_min_height(160);
    TextStyle title = ScreenKit::heading_style(Palette::GOLD);
    // The heading style is a local copy, so the larger size and centring stay with this label.
    title.size = 54;
    title.align = Qt::AlignCenter;
    column->add(new Label("GLIMDROP", title));
}

void GameScreen::show_home() {
    clear_screen();
    BoxLayout* column = kit_._home_container();
    auto* logo = column->add(new Picture(kit_.asset(ScreenKit::APP_ICON), Picture::Mode::FIT));
    logo->set_min_height(82);
    TextStyle title = ScreenKit::heading_style(Palette::GOLD);
    title.size = 48;
    title.align = Qt::AlignCenter;
    column->add(new Label("GLIMDROP", title));
    GameManager* game = &game_;
    Button* play =
        column->add(kit_._make_home_action("▶", "PLAY", "A normal run: chase your best score", Palette::play_card()));
    // With `this` as the context object, the connection ends when the screen is destroyed.
    connect(play, &Button::clicked, this, [game] { game->start_game(); });
    Button* daily = column->add(
        kit_._make_home_action("📅", "DAILY CHALLENGE", "Three minutes on today's board", Palette::back_card()));
    // This is worked out once, as the home is built; the button does not follow later changes to
    // the saves or the day until show_home() runs again.
    daily->set_disabled(!game_.saves.can_play_daily(game_._today_number()));
    connect(daily, &Button::clicked, this, [game] { game->start_daily_challenge(); });
    Button* leave = column->add(kit_._make_home_action("✖", "EXIT GAME", "Close Glimdrop", Palette::back_card()));
    connect(leave, &Button::clicked, this, [game] { game->_quit_game(); });
}

// Asks before a run under a generated name. PLAY leads on to what was asked for: the briefing for
// today's challenge when `for_daily` is set, otherwise a normal run. The briefing replaces this
// notice through show_notice().
void GameScreen::show_generated_name_warning(bool for_daily) {
    GameManager* game = &game_;
    show_notice(FLUSH_CONFIRM_LAYER,
                "PLAY AS " + QString::fromStdString(SaveValues::text(game_.saves.data, "player_name", "")) + "?",
                "Your leaderboard name was made up for you.",
                {{"PLAY",
                  [game, for_daily] {
                      if (for_daily)
                          game->view->show_daily_briefing(game->_today_number(), false);
                      else
                          game->_start_game();
                  },
                  true},
                 {"BACK", [game] { game->_show_home(); }}});
}

// The day and the archive flag are not shown; they are copied into the START callback and handed
// on to _start_game(), so the run uses the day given here even if the date changes while the
// notice is open.
void GameScreen::show_daily_briefing(int64_t challenge_day, bool archive_mode) {
    GameManager* game = &game_;
    show_notice(
        FLUSH_CONFIRM_LAYER, "DAILY CHALLENGE", "Three minutes. The same board for every player today.",
        {{"START", [game, challenge_day, archive_mode] { game->_start_game(true, challenge_day, archive_mode); }, true},
         {"BACK", [game] { game->_show_home(); }}});
}

// Starts at whatever page game_.tutorial_step names; the step is not reset here.
void GameScreen::show_first_run_tutorial() { render_tutorial_step(); }

void GameScreen::render_tutorial_step() {
    // Keeps the index inside TUTORIAL whatever the game holds: a step of 5 shows the last page, a
    // negative one the first.
    const size_t step = size_t(std::clamp<int64_t>(game_.tutorial_step, 0, 2));
    const TutorialPage& page = TUTORIAL[step];
    GameManager* game = &game_;
    // The page number is filled in before the page's text is joined on, so a "%" in that text
    // could not be taken for a placeholder. Step 2 gives "3 / 3" and the START RUN button, which
    // calls _advance_tutorial() just as NEXT does.
    show_notice(TUTORIAL_LAYER, QString::fromUtf8(page.icon) + "  " + QString::fromUtf8(page.title),
                QStringLiteral("%1 / 3\n\n").arg(step + 1) + QString::fromUtf8(page.text),
                {{step < 2 ? "NEXT" : "START RUN", [game] { game->_advance_tutorial(); }, true}});
}

// `overlay` is shared by all notices, so this closes whichever one is open, not just a tutorial
// page.
void GameScreen::close_tutorial() { close_overlay(); }

void GameScreen::show_pause_menu() {
    GameManager* game = &game_;
    show_notice(0, "PAUSED", QString(),
                {{"RESUME", [this] { _resume_from_pause_menu(); }, true},
                 {"RESTART", [game] { game->start_game(); }},
                 {"QUIT TO HOME", [game] { game->_show_home(); }},
                 {"EXIT GAME", [game] { game->_quit_game(); }}});
}

// Unlike the other pause choices, which go straight to the game, this one takes the menu down
// itself before the pause is toggled.
void GameScreen::_resume_from_pause_menu() {
    close_overlay();
    game_._toggle_pause();
}

void GameScreen::show_storm_flush_confirm() {
    GameManager* game = &game_;
    show_notice(FLUSH_CONFIRM_LAYER, "⚡  USE BOARD FLUSH?",
                "Spend 1 Storm Charge\n\nALL current letters will be removed.\n18 fresh letters from incoming long "
                "words\nwill be placed on the board.",
                {{"YES • USE 1 CHARGE",
                  [this, game] {
                      // Closed before the game is told, in both choices: the other way round,
                      // close_overlay() would take down any notice the game had put up in answer.
                      close_overlay();
                      game->_perform_storm_flush();
                  },
                  true},
                 {"NO • KEEP BOARD", [this, game] {
                      close_overlay();
                      game->_decline_storm_flush();
                  }}});
}

void GameScreen::show_run_complete(int64_t duration_seconds) {
    clear_screen();
    // The column is not filled; the container is made for its effect on the cleared screen, and
    // the notice goes up after it.
    kit_._home_container();
    GameManager* game = &game_;
    // The time is whole minutes and seconds, each padded to two digits: 125 seconds give 02:05.
    // Minutes do not roll over into hours, so 3725 seconds give 62:05. A run without a longest
    // word shows a dash.
    const QString text =
        QStringLiteral("Score %1   •   %2 words   •   best combo ×%3\nLongest word: %4   •   %5:%6")
            .arg(game_.score)
            .arg(game_.words_made)
            .arg(game_.best_combo)
            .arg(game_.longest_word.empty() ? QStringLiteral("—") : QString::fromStdString(game_.longest_word))
            .arg(duration_seconds / 60, 2, 10, QChar('0'))
            .arg(duration_seconds % 60, 2, 10, QChar('0'));
    show_notice(0, "✦  RUN COMPLETE  ✦", text,
                {{"PLAY AGAIN", [game] { game->start_game(); }, true}, {"HOME", [game] { game->_show_home(); }}});
}

// The reward and the first step get a line only when there is something to say: a reward of 2 adds
// "+2 Storm Charges", while 0 or an empty `first_step` adds nothing.
void GameScreen::show_daily_results(const std::string& medal, int64_t storm_reward, const std::string& first_step) {
    clear_screen();
    kit_._daily_container();
    GameManager* game = &game_;
    QString text = QStringLiteral("Score %1   •   medal %2").arg(game_.score).arg(QString::fromStdString(medal));
    if (storm_reward > 0) text += QStringLiteral("\n+%1 Storm Charges").arg(storm_reward);
    if (!first_step.empty()) text += "\n" + QString::fromStdString(first_step);
    show_notice(
        0, "DAILY CHALLENGE COMPLETE", text,
        {{"PLAY A NORMAL RUN", [game] { game->start_game(); }, true}, {"HOME", [game] { game->_show_home(); }}});
}

// A handler in `on_quit` replaces the application's own quit rather than running before it, so it
// has to end the program itself if that is wanted.
void GameScreen::quit_game() {
    if (on_quit)
        on_quit();
    else
        QCoreApplication::quit();
}

}  // namespace glimdrop
