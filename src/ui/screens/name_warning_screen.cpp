#include "ui/screens/name_warning_screen.h"

#include "game/game_manager.h"
#include "ui/screen_kit.h"
#include "ui/screens/daily_briefing_screen.h"
#include "ui/screens/screen_router.h"

namespace glimdrop {

void NameWarningScreen::build() {
    kit()._home_container();
    GameManager* game = &this->game();
    ScreenRouter* router = &this->router();
    const bool for_daily = for_daily_;
    notice(0, "PLAY AS " + QString::fromStdString(game->saves.player_name()) + "?",
           "Your leaderboard name was made up for you.",
           {{"PLAY",
             [game, router, for_daily] {
                 if (for_daily)
                     router->show<DailyBriefingScreen>(game->_today_number(), false);
                 else
                     game->_start_game();
             },
             true},
            {"BACK", [game] { game->_show_home(); }}});
}

}  // namespace glimdrop
