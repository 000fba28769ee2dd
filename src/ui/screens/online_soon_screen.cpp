/*
 * Shows a card with the icon and heading its creator passed in, a fixed line of text, and one
 * button that leads home.
 */
#include "ui/screens/online_soon_screen.h"

#include "game/game_manager.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/palette.h"
#include "ui/panel.h"
#include "ui/screen_kit.h"
#include "ui/screens/screen_parts.h"

namespace glimdrop {

void OnlineSoonScreen::build() {
    BoxLayout* column = kit()._home_container();
    GameManager* game = &this->game();
    // An empty item that holds the card down from the top of the column.
    column->add(new UiItem)->set_min_height(180);
    auto* card = column->add(new Panel(kit()._style(Palette::rgba(0.07, 0.13, 0.27, 0.92), 24)));
    card->set_extra_margins({10, 34, 10, 34});
    card->set_spacing(16);
    ScreenParts::title(card, icon_, Palette::GOLD, 64, false);
    ScreenParts::title(card, heading_, Palette::GOLD);
    ScreenParts::text(card, QString::fromUtf8(TEXT), Palette::DETAIL_TEXT, 24);
    Button* back =
        column->add(kit()._make_home_action(QStringLiteral("⌂"), QStringLiteral("BACK TO HOME"),
                                            QStringLiteral("Every other screen works offline"), Palette::back_card()));
    // With the screen as context, Qt drops the connection when the screen is destroyed; the
    // handler needs only the game pointer.
    connect(back, &Button::clicked, this, [game] { game->_show_home(); });
}

}  // namespace glimdrop
