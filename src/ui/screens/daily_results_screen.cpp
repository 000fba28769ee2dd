/*
 * Shows how a Daily Challenge ended: medal headline, score, reward, featured word and streak, then
 * a single button to leave. The medal string given to the constructor steers the texts and colours
 * through DailyTexts, while score, featured word and streak are read from the game as build runs.
 * A replay gets a different leave button and no submission notice. The key handler works through
 * that same button, so keyboard and pointer take one path out.
 */
#include "ui/screens/daily_results_screen.h"

#include <QKeyEvent>

#include "session/game_manager.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/screen_kit.h"
#include "ui/screens/daily_texts.h"
#include "ui/screens/screen_parts.h"

namespace glimdrop {

void DailyResultsScreen::build() {
    GameManager* game = &this->game();
    const QString medal = QString::fromStdString(medal_);
    const DailyTexts::ResultMedal look = DailyTexts::result_medal(medal);
    // Practice is told by the medal text alone, not by asking the run.
    const bool practice = medal == "PRACTICE";

    BoxLayout* column = kit()._daily_container();
    column->set_align(BoxLayout::Align::CENTER);
    column->set_spacing(16);
    ScreenParts::title(column, look.headline, look.color, 48);
    ScreenParts::title(column, QStringLiteral("DAILY CHALLENGE COMPLETE"), Palette::MUTED_TEXT, 22, false);

    StyleBox reward_look = kit()._style(Palette::rgba(0.04, 0.12, 0.25, 0.88), 26);
    reward_look.with_border(2, look.color);
    auto* reward = column->add(new Panel(reward_look));
    reward->set_extra_margins({6, 24, 6, 24});
    reward->set_spacing(10);
    // Kept in a member because the last step of build pulses this label, once the rest of the card
    // is in place.
    medal_icon = ScreenParts::title(reward, look.icon, look.color, 96, false);
    ScreenParts::title(reward, QStringLiteral("FINAL SCORE"), Palette::MUTED_TEXT, 22);
    ScreenParts::title(reward, QString::number(game->run().score()), look.color, 72);
    ScreenParts::text(reward, DailyTexts::reward_line(medal, storm_reward_),
                      DailyTexts::reward_color(medal, storm_reward_), 24, true);
    // first_step_line gives an empty string when no first step was completed, and then no line is
    // added, so the card has no blank gap.
    const QString first_step = DailyTexts::first_step_line(QString::fromStdString(first_step_));
    if (!first_step.isEmpty()) ScreenParts::text(reward, first_step, Palette::GOLD, 20, true);

    auto* featured = column->add(new Panel(kit()._style(Palette::rgba(0.06, 0.16, 0.3, 0.9), 20)));
    featured->set_extra_margins({6, 18, 6, 18});
    const bool found = game->run().daily_featured_found();
    ScreenParts::text(featured, DailyTexts::featured_line(found, QString::fromStdString(game->run().daily_featured_word())),
                      DailyTexts::featured_color(found), 22);

    ScreenParts::title(column, DailyTexts::results_streak(game->saves.records().daily_streak), Palette::GOLD, 28);
    // Nothing of a replay is sent: no notice of it.
    if (!practice && game->replay == nullptr) submission_notice = ScreenParts::submission_notice(column, *game);

    if (ReplayControls* replay = game->replay) {
        // A run watched again from its log: leaving is all this screen offers.
        home_card = column->add(kit()._make_home_action(QStringLiteral("⌂"), QStringLiteral("LEAVE REPLAY"),
                                                        QStringLiteral("Nothing of a replay is recorded"),
                                                        Palette::back_card()));
        // Leaving goes through the replay controls instead of show_home, and the pointer is
        // captured by value because the local goes out of scope here.
        connect(home_card, &Button::clicked, this, [replay] { replay->leave(); });
    } else {
        home_card = column->add(kit()._make_home_action(QStringLiteral("⌂"), QStringLiteral("BACK TO HOME"),
                                                        QStringLiteral("Return tomorrow for a new challenge"),
                                                        Palette::back_card()));
        connect(home_card, &Button::clicked, this, [game] { game->show_home(); });
    }

    ScreenParts::pulse(medal_icon, 1.18, 0.35, 0.25);
}

// Passes on the notice that build made. For a practice run or a replay build makes none.
void DailyResultsScreen::show_submission() { ScreenParts::show_submission(submission_notice, game()); }

// Return, Enter and Escape leave the screen; other keys give false, which leaves them unhandled. A
// repeat from a held key is taken but does nothing, so a key still down from play doesn't skip the
// results.
bool DailyResultsScreen::key(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) return false;
    if (event->isAutoRepeat()) return true;
    // Emitting the button's signal runs whichever handler build connected, LEAVE REPLAY or BACK TO
    // HOME, so the choice isn't made a second time here.
    if (home_card) emit home_card->clicked();
    return true;
}

}  // namespace glimdrop
