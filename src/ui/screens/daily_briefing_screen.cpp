#include "ui/screens/daily_briefing_screen.h"

#include "game/game_manager.h"
#include "ui/screen_kit.h"

namespace glimdrop {

void DailyBriefingScreen::build() {
    kit()._daily_container();
    GameManager* game = &this->game();
    const int64_t day = challenge_day_;
    const bool archive = archive_mode_;
    notice(0, "DAILY CHALLENGE", "Three minutes. The same board for every player today.",
           {{"START", [game, day, archive] { game->_start_game(true, day, archive); }, true},
            {"BACK", [game] { game->_show_home(); }}});
}

}  // namespace glimdrop
