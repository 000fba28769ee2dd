#include "ui/screens/daily_results_screen.h"

#include "game/game_manager.h"
#include "ui/screen_kit.h"

namespace glimdrop {

void DailyResultsScreen::build() {
    kit()._daily_container();
    GameManager* game = &this->game();
    QString text = QStringLiteral("Score %1   •   medal %2").arg(game->score).arg(QString::fromStdString(medal_));
    if (storm_reward_ > 0) text += QStringLiteral("\n+%1 Storm Charges").arg(storm_reward_);
    if (!first_step_.empty()) text += "\n" + QString::fromStdString(first_step_);
    notice(0, "DAILY CHALLENGE COMPLETE", text,
           {{"PLAY A NORMAL RUN", [game] { game->start_game(); }, true}, {"HOME", [game] { game->_show_home(); }}});
}

}  // namespace glimdrop
