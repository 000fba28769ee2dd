/*
 * Lays out the daily history in one scrolling column: two titles, a strip of day chips, a button
 * to the archive, a card for each recorded result and a button home. The saved history is read
 * once into a local JSON array, and DailyTexts turns that array into chips and rows, which this
 * code places in the order it gets them. Nothing here refreshes the column afterwards, so it shows
 * the history as it stood when build ran.
 */
#include "ui/screens/daily_history_screen.h"

#include "session/game_manager.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/screen_kit.h"
#include "ui/screens/daily_archive_screen.h"
#include "ui/screens/daily_texts.h"
#include "ui/screens/screen_parts.h"
#include "ui/screens/watch_button.h"
#include "ui/screens/screen_router.h"
#include "ui/scroll_area.h"

namespace glimdrop {

void DailyHistoryScreen::build() {
    GameManager* game = &this->game();
    ScreenRouter* router = &this->router();
    const QRectF canvas(0, 0, ScreenKit::CANVAS_WIDTH, ScreenKit::CANVAS_HEIGHT);
    kit().daily_backdrop(Palette::rgba(0.03, 0.05, 0.2, 0.48));
    scroll_area = new ScrollArea(root());
    scroll_area->set_geometry(canvas.adjusted(18, 18, -18, -18));
    BoxLayout* column = scroll_area->content();
    column->set_spacing(14);

    ScreenParts::title(column, QStringLiteral("📅  DAILY HISTORY"), Palette::GOLD);
    ScreenParts::title(column, QStringLiteral("A NEW CHALLENGE OPENS AT YOUR LOCAL MIDNIGHT"), Palette::MUTED_TEXT, 20,
                       false);

    // In nlohmann's library value() throws when called on anything but an object, so a record of
    // another type gives an empty array here. If the key holds something other than an array it
    // passes through, and DailyTexts copes: no chip is ticked and no rows come back.
    const nlohmann::json history = game->saves.record().is_object()
                                       ? game->saves.record().value("daily_history", nlohmann::json::array())
                                       : nlohmann::json::array();
    auto* strip = column->add(new BoxLayout(BoxLayout::Direction::HORIZONTAL));
    strip->set_spacing(6);
    for (const DailyTexts::Chip& chip : DailyTexts::week_strip(history, game->today())) {
        StyleBox look = kit()._style(chip.fill, 13);
        look.with_border(chip.border_width, chip.border);
        auto* panel = strip->add(new Panel(look));
        panel->expand_h = true;
        panel->set_min_height(86);
        // Extra margins add to the style's own, so -12 at the sides takes some of that padding
        // back and leaves a narrow chip more room for its text.
        panel->set_extra_margins({-12, 4, -12, 4});
        panel->set_align(BoxLayout::Align::CENTER);
        ScreenParts::text(panel, chip.text, Palette::CREAM, 24, true);
    }

    Button* past = column->add(kit()._make_home_action(QStringLiteral("🗓"), QStringLiteral("PAST CHALLENGES"),
                                                       QStringLiteral("Replay the previous seven puzzles for practice"),
                                                       Palette::rgba(0.32, 0.2, 0.58, 0.95)));
    connect(past, &Button::clicked, this, [router] { router->show<DailyArchiveScreen>(); });

    const std::vector<DailyTexts::HistoryRow> rows = DailyTexts::history_rows(history);
    if (rows.empty()) {
        auto* empty = column->add(new Panel(kit()._style(Palette::rgba(0.07, 0.16, 0.35, 0.92), 20)));
        empty->set_extra_margins({6, 26, 6, 26});
        ScreenParts::text(empty, DailyTexts::empty_history_text(), Palette::DETAIL_TEXT, 23);
    }
    for (const DailyTexts::HistoryRow& row : rows) {
        // The heading is filled in on the first row of a run of cards from one month, so most of
        // the grouping is already done by history_rows and the loop needs no memory of the last
        // month.
        if (!row.heading.isEmpty()) ScreenParts::title(column, row.heading, Palette::GOLD, 26);
        StyleBox look = kit()._style(row.card.color, 18);
        look.with_border(2, Palette::lightened(row.card.color, 0.32));
        auto* card = column->add(new Panel(look));
        card->set_extra_margins({0, 14, 0, 14});
        card->set_spacing(6);
        ScreenParts::text(card, row.card.first_line, Palette::MAIN_TEXT, 25, true);
        ScreenParts::text(card, row.card.second_line, Palette::DETAIL_TEXT, 21);
        // Practice rows have no log kept, and run_logs may be null. The null test comes before the
        // call in the same condition, so the pointer is not followed when there are no logs.
        if (!row.practice && game->run_logs != nullptr) WatchButton::add(kit(), card, game->run_logs->daily_log(row.day));
    }

    Button* back =
        column->add(kit()._make_home_action(QStringLiteral("⌂"), QStringLiteral("BACK TO HOME"),
                                            QStringLiteral("Today's next challenge is waiting"), Palette::back_card()));
    connect(back, &Button::clicked, this, [game] { game->show_home(); });
}

}  // namespace glimdrop
