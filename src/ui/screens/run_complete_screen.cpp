/*
 * Lays out the end-of-run screen from the finished run held by the game manager, with wording from
 * RunTexts and widgets from ScreenParts and the kit. build() adds the rows from top to bottom and
 * ends in one of two button sets: a replay gets a single leave button, any other run gets copy,
 * play again and home. The card pointers it fills are what key() and _copy_run_summary() act on
 * later, and a pointer left null tells them that the card is not on offer.
 */
#include "ui/screens/run_complete_screen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include "session/game_manager.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/screen_kit.h"
#include "ui/screens/run_texts.h"
#include "ui/screens/screen_parts.h"

namespace glimdrop {

namespace {

QColor copy_colour() { return Palette::rgba(0.2, 0.3, 0.58, 0.94); }

// Adds an empty, centred panel to `column` and returns it for the caller to fill with labels.
Panel* card(const ScreenKit& kit, BoxLayout* column, const QColor& colour, double radius, double min_height) {
    auto* panel = column->add(new Panel(kit._style(colour, radius)));
    panel->set_min_height(min_height);
    panel->set_align(BoxLayout::Align::CENTER);
    panel->set_extra_margins({4, 14, 4, 14});
    panel->set_spacing(8);
    return panel;
}

}  // namespace

void RunCompleteScreen::build() {
    // A plain pointer, so the click handlers below can capture it by value and use it long after
    // build() has returned. The local name hides Screen::game(), hence `this->`.
    GameManager* game = &this->game();
    BoxLayout* column = kit()._home_container();
    ScreenParts::title(column, QStringLiteral("✦  RUN COMPLETE  ✦"), Palette::GOLD, 44);
    ScreenParts::title(column, QStringLiteral("YOUR WORDS MADE A MARK"), Palette::DETAIL_TEXT, 22, false);

    StyleBox score_look = kit()._style(Palette::rgba(0.1, 0.16, 0.34, 0.94), 24);
    score_look.with_border(3, Palette::GOLD);
    auto* score = column->add(new Panel(score_look));
    score->set_min_height(238);
    score->set_align(BoxLayout::Align::CENTER);
    score->set_extra_margins({4, 18, 4, 18});
    score->set_spacing(8);
    // Kept in a member because the pulse further down animates this label.
    trophy = ScreenParts::title(score, RunTexts::trophy(*game), Palette::GOLD, 64, false);
    // A replay's bests are no one's: its record stays in memory, and nothing of it was sent.
    const bool replay = game->replay != nullptr;
    ScreenParts::title(score, replay ? QStringLiteral("● REPLAY") : RunTexts::best_headline(*game),
                       replay ? Palette::GOLD : RunTexts::best_headline_color(*game), 28);
    ScreenParts::title(score, QString::number(game->run().score()), Palette::GOLD, 76);
    ScreenParts::text(score, replay ? QStringLiteral("The run as it was played") : RunTexts::best_line(*game),
                      Palette::DETAIL_TEXT, 22);

    // In a replay the pointer stays null, and show_submission() then does nothing.
    if (!replay) submission_notice = ScreenParts::submission_notice(column, *game);

    auto* stats = column->add(new BoxLayout(BoxLayout::Direction::HORIZONTAL));
    stats->set_spacing(10);
    kit()._result_stat(stats, QStringLiteral("🔤"), QString::number(game->run().words_made()), QStringLiteral("WORDS"));
    kit()._result_stat(stats, QStringLiteral("⚡"), RunTexts::combo_value(*game), QStringLiteral("BEST COMBO"));
    // The time was handed to the constructor and is not read from the run; 125 seconds shows as
    // 02:05.
    kit()._result_stat(stats, QStringLiteral("◷"), RunTexts::duration_value(duration_seconds_), QStringLiteral("TIME"));

    Panel* longest = card(kit(), column, Palette::rgba(0.16, 0.25, 0.45, 0.91), 18, 125);
    ScreenParts::title(longest, RunTexts::longest_heading(*game), RunTexts::longest_heading_color(*game), 25);
    ScreenParts::title(longest, RunTexts::longest_line(*game), Palette::MAIN_TEXT, 30);

    Panel* badges = card(kit(), column, Palette::rgba(0.25, 0.16, 0.42, 0.93), 18, 114);
    ScreenParts::text(badges, QString::fromStdString(game->run_achievements_text()), Palette::CREAM, 23, true);

    // A run watched again from its log: only leaving. Nothing on this screen may start a run
    // or touch the player's records then.
    if (ReplayControls* replay = game->replay) {
        // Only home_card is set on this path. With play_again_card null, key() sends Enter to this
        // card as well as Escape.
        home_card = column->add(kit()._make_home_action(QStringLiteral("⌂"), QStringLiteral("LEAVE REPLAY"),
                                                        QStringLiteral("Nothing of a replay is recorded"),
                                                        Palette::back_card()));
        connect(home_card, &Button::clicked, this, [replay] { replay->leave(); });
        // The return below skips the end of build(), so the pulse has to be started here too.
        if (game->run_new_high_score) ScreenParts::pulse(trophy, 1.36, 0.38, 0.26);
        return;
    }
    copy_card = column->add(kit()._make_home_action(QStringLiteral("📋"), QStringLiteral("COPY SCORE CARD"),
                                                    QStringLiteral("Share this run with friends"), copy_colour()));
    connect(copy_card, &Button::clicked, this, [this] { _copy_run_summary(); });
    play_again_card =
        column->add(kit()._make_home_action(QStringLiteral("▶"), QStringLiteral("PLAY AGAIN"),
                                            QStringLiteral("Start another Glimdrop run"), Palette::play_card()));
    // The handler captures the game manager alone and nothing of this screen, which is discarded
    // when another one opens.
    connect(play_again_card, &Button::clicked, this, [game] { game->start_game(); });
    home_card = column->add(kit()._make_home_action(QStringLiteral("⌂"), QStringLiteral("HOME"),
                                                    QStringLiteral("View scores, achievements and challenges"),
                                                    Palette::back_card()));
    connect(home_card, &Button::clicked, this, [game] { game->show_home(); });

    if (game->run_new_high_score) ScreenParts::pulse(trophy, 1.36, 0.38, 0.26);
}

void RunCompleteScreen::_copy_run_summary() {
    // One copy per screen: later calls end here however they arrive, without relying on the card
    // being disabled.
    if (copied_) return;
    copied_ = true;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(RunTexts::score_card(game(), duration_seconds_));
    // In a replay there is no such card, so there are no texts to change.
    if (!copy_card) return;
    copy_card->set_disabled(true);
    ScreenParts::set_card_texts(copy_card, QStringLiteral("✓  SCORE CARD COPIED"),
                                QStringLiteral("Paste it anywhere to share your run"));
}

void RunCompleteScreen::show_submission() { ScreenParts::show_submission(submission_notice, game()); }

// Finds the card the key stands for and emits its clicked signal, so keys and presses run the same
// handlers. Other keys return false and go on to the rest of the window.
bool RunCompleteScreen::key(QKeyEvent* event) {
    const int key = event->key();
    Button* target = nullptr;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) target = play_again_card ? play_again_card : home_card;
    if (key == Qt::Key_Escape) target = home_card;
    if (!target) return false;
    // A held key is still taken, by the return below, but presses nothing: keeping Enter down
    // cannot start a run by auto-repeat.
    if (!event->isAutoRepeat()) emit target->clicked();
    return true;
}

}  // namespace glimdrop
