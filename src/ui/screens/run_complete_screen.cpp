#include "ui/screens/run_complete_screen.h"

#include "game/game_manager.h"
#include "ui/screen_kit.h"

namespace glimdrop {

void RunCompleteScreen::build() {
    kit()._home_container();
    GameManager* game = &this->game();
    const QString text =
        QStringLiteral("Score %1   •   %2 words   •   best combo ×%3\nLongest word: %4   •   %5:%6")
            .arg(game->score)
            .arg(game->words_made)
            .arg(game->best_combo)
            .arg(game->longest_word.empty() ? QStringLiteral("—") : QString::fromStdString(game->longest_word))
            .arg(duration_seconds_ / 60, 2, 10, QChar('0'))
            .arg(duration_seconds_ % 60, 2, 10, QChar('0'));
    notice(0, "✦  RUN COMPLETE  ✦", text,
           {{"PLAY AGAIN", [game] { game->start_game(); }, true}, {"HOME", [game] { game->_show_home(); }}});
}

}  // namespace glimdrop
