/*
 * Lists past days as cards that lead to the briefing screen, with a last card leading back to the
 * history. Day numbers are plain integers counted back from today, read once per build, and each
 * card's handler carries its own day. Navigation goes through the router, which the handlers hold
 * by pointer.
 */
#include "ui/screens/daily_archive_screen.h"

#include "session/game_manager.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/palette.h"
#include "ui/screen_kit.h"
#include "ui/screens/daily_briefing_screen.h"
#include "ui/screens/daily_history_screen.h"
#include "ui/screens/daily_texts.h"
#include "ui/screens/screen_parts.h"
#include "ui/screens/screen_router.h"

namespace glimdrop {

void DailyArchiveScreen::build() {
    ScreenRouter* router = &this->router();
    BoxLayout* column = kit()._daily_container();
    column->set_spacing(12);
    ScreenParts::title(column, QStringLiteral("🗓  PAST CHALLENGES"), Palette::GOLD);
    ScreenParts::text(column,
                      QStringLiteral("REPLAY THE LAST SEVEN SEEDED PUZZLES\nPractice runs are saved in history, but "
                                     "never change medals, streaks or Storm Charges."),
                      Palette::DETAIL_TEXT, 21);
    // The day is fixed now: a card pressed after midnight still opens the day it shows.
    const int64_t today = game().today();
    // Starts at 1 because 0 would be today, and includes DAYS itself. If today is 100, the cards
    // stand for 99 down to 93.
    for (int64_t d = 1; d <= DAYS; ++d) {
        Button* card = column->add(kit()._make_home_action(QStringLiteral("☀"), DailyTexts::archive_heading(d, today),
                                                           QStringLiteral("3-minute practice puzzle  •  no rewards"),
                                                           DailyTexts::archive_color(d)));
        // Declared inside the loop and captured by value, so each card keeps its own day; the
        // heading above is worked out from the same d and today.
        const int64_t day = today - d;
        // The second argument asks for a practice run, matching the card's "no rewards" text.
        connect(card, &Button::clicked, this, [router, day] { router->show<DailyBriefingScreen>(day, true); });
    }
    Button* back =
        column->add(kit()._make_home_action(QStringLiteral("⌂"), QStringLiteral("BACK TO HISTORY"),
                                            QStringLiteral("View your completed Daily runs"), Palette::back_card()));
    connect(back, &Button::clicked, this, [router] { router->show<DailyHistoryScreen>(); });
}

}  // namespace glimdrop
