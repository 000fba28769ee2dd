/*
 * Asks a player about to start a run whether to keep the present name, and offers three ways on:
 * the profile, the run or home. for_daily_, fixed when the screen is made, decides which kind of
 * run the play button leads to.
 */
#include "ui/screens/name_warning_screen.h"

#include "session/game_manager.h"
#include "ui/box_layout.h"
#include "ui/button.h"
#include "ui/palette.h"
#include "ui/screen_kit.h"
#include "ui/screens/daily_briefing_screen.h"
#include "ui/screens/home_texts.h"
#include "ui/screens/screen_parts.h"
#include "ui/screens/screen_router.h"

namespace glimdrop {

void NameWarningScreen::build() {
    BoxLayout* column = kit()._home_container();
    column->set_spacing(22);
    GameManager* game = &this->game();
    ScreenRouter* router = &this->router();
    // Read once, so the message and the play button's caption show the same name.
    const QString name = QString::fromStdString(game->saves.player_name());

    column->add(new UiItem)->set_min_height(150);
    ScreenParts::title(column, QStringLiteral("CHOOSE YOUR NAME?"), Palette::GOLD, 44);
    auto* message = column->add(new BoxLayout(BoxLayout::Direction::VERTICAL));
    message->set_margins({24, 0, 24, 0});
    ScreenParts::text(message, HomeTexts::name_warning_message(name), QColor(0xe3, 0xed, 0xff), 24);
    column->add(new UiItem)->set_min_height(10);

    Button* change = column->add(kit()._make_button(QStringLiteral("CHANGE MY NAME")));
    change->set_min_height(76);
    connect(change, &Button::clicked, this, [game] { game->show_player_profile(); });

    Button* play = ScreenParts::button(kit(), column, HomeTexts::play_as_caption(name), Palette::BUTTON_WARM, 18, 86);
    // Copied to a local so that the handler holds the value itself and need not capture the
    // screen.
    const bool for_daily = for_daily_;
    // today() is called on the press, not while building, so a screen left open past a change of
    // day opens the briefing of the new day.
    connect(play, &Button::clicked, this, [game, router, for_daily] {
        if (for_daily)
            router->show<DailyBriefingScreen>(game->today(), false);
        else
            game->start_run();
    });

    Button* back = column->add(kit()._make_button(QStringLiteral("BACK TO HOME")));
    back->set_min_height(76);
    connect(back, &Button::clicked, this, [game] { game->show_home(); });
}

}  // namespace glimdrop
