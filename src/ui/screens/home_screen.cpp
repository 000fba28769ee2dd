#include "ui/screens/home_screen.h"

#include "game/game_manager.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/palette.h"
#include "ui/picture.h"
#include "ui/screen_kit.h"

namespace glimdrop {

void HomeScreen::build() {
    BoxLayout* column = kit()._home_container();
    auto* logo = column->add(new Picture(kit().asset(ScreenKit::APP_ICON), Picture::Mode::FIT));
    logo->set_min_height(82);
    TextStyle title = ScreenKit::heading_style(Palette::GOLD);
    title.size = 48;
    title.align = Qt::AlignCenter;
    column->add(new Label("GLIMDROP", title));
    GameManager* game = &this->game();
    Button* play =
        column->add(kit()._make_home_action("▶", "PLAY", "A normal run: chase your best score", Palette::play_card()));
    connect(play, &Button::clicked, this, [game] { game->start_game(); });
    Button* daily = column->add(
        kit()._make_home_action("📅", "DAILY CHALLENGE", "Three minutes on today's board", Palette::back_card()));
    daily->set_disabled(!game->saves.can_play_daily(game->_today_number()));
    connect(daily, &Button::clicked, this, [game] { game->start_daily_challenge(); });
    Button* leave = column->add(kit()._make_home_action("✖", "EXIT GAME", "Close Glimdrop", Palette::back_card()));
    connect(leave, &Button::clicked, this, [game] { game->_quit_game(); });
}

}  // namespace glimdrop
