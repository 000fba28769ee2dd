/*
 * Presents one day's challenge before it starts: the rules, the featured word, the medal targets
 * and the two buttons. The day and the practice flag are settled first, and both the texts and the
 * start button use those same values, so the run that starts is the one described.
 */
#include "ui/screens/daily_briefing_screen.h"

#include "session/game_manager.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/screen_kit.h"
#include "ui/screens/daily_texts.h"
#include "ui/screens/screen_parts.h"

namespace glimdrop {

void DailyBriefingScreen::build() {
    GameManager* game = &this->game();
    // A negative day stands for today. The resolved number is stored in the member, so building
    // this screen again after midnight keeps the day it first showed.
    if (challenge_day_ < 0) challenge_day_ = game->today();
    const int64_t day = challenge_day_;
    // Copied into a local, like the day, so the start handler captures the values that were on
    // display.
    const bool practice = archive_mode_;

    BoxLayout* column = kit()._daily_container();
    column->set_align(BoxLayout::Align::CENTER);
    column->set_spacing(16);
    ScreenParts::title(column, DailyTexts::briefing_title(practice), Palette::GOLD, 42);
    ScreenParts::title(column, DailyTexts::briefing_subtitle(practice), Palette::MUTED_TEXT, 21, false);

    auto* card = column->add(new Panel(kit()._style(QColor(0x1d, 0x2d, 0x45), 24)));
    card->set_extra_margins({-4, 26, -4, 26});
    card->set_spacing(14);
    ScreenParts::title(card, QStringLiteral("⌛  HOW THE RUN ENDS"), Palette::MAIN_TEXT, 27);
    ScreenParts::text(card, DailyTexts::briefing_rules(practice), Palette::DETAIL_TEXT, 20);
    // An empty item acts as a spacer: with the card's spacing of 14 on both sides, the gap comes
    // to 14 + 4 + 14 = 32 units.
    card->add(new UiItem)->set_min_height(4);
    ScreenParts::title(card, DailyTexts::featured_bonus_line(), Palette::MUTED_TEXT, 22);
    // Looked up by the resolved day, not by today's date, so a practice briefing shows the word of
    // its own day.
    ScreenParts::title(card, QString::fromStdString(game->daily_featured_for_day(day)), Palette::GOLD, 64);
    card->add(new UiItem)->set_min_height(4);
    ScreenParts::title(card, QStringLiteral("MEDAL TARGETS"), Palette::MUTED_TEXT, 22);
    auto* medals = card->add(new BoxLayout(BoxLayout::Direction::HORIZONTAL));
    medals->set_spacing(10);
    for (const DailyTexts::MedalTarget& target : DailyTexts::MEDAL_TARGETS) {
        auto* medal = medals->add(new Panel(kit()._style(target.color, 18)));
        // Lets the medal panels take up the row's spare width.
        medal->expand_h = true;
        medal->set_extra_margins({-6, 12, -6, 12});
        medal->set_spacing(2);
        ScreenParts::title(medal, QString::fromUtf8(target.icon), Palette::MAIN_TEXT, 40, false);
        ScreenParts::title(medal, QString::fromUtf8(target.name), Palette::CREAM, 22);
        ScreenParts::title(medal, QString::fromUtf8(target.threshold), Palette::MAIN_TEXT, 24);
    }

    Button* start =
        ScreenParts::button(kit(), column, QStringLiteral("START 3-MINUTE RUN"), Palette::BUTTON_WARM, 18, 96);
    // The first argument is true in both modes; the practice flag travels separately as the third.
    connect(start, &Button::clicked, this, [game, day, practice] { game->start_run(true, day, practice); });
    Button* back = column->add(kit()._make_button(QStringLiteral("BACK")));
    connect(back, &Button::clicked, this, [game] { game->show_home(); });
}

}  // namespace glimdrop
