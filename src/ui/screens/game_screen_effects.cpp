// The in-run effects, started when the controller asks; the controller made every draw.

#include "session/game_manager.h"
#include "ui/achievement_burst.h"
#include "ui/blast_animation.h"
#include "ui/board_view.h"
#include "ui/column_clear_lift.h"
#include "ui/label.h"
#include "ui/level_burst.h"
#include "ui/score_burst.h"
#include "ui/screens/game_screen.h"
#include "ui/wait_taunt.h"
#include "ui/word_shake.h"

namespace glimdrop {

void GameScreen::show_wait_taunt(const std::string& text) {
    if (!board_panel) return;
    new WaitTaunt(root(), board_panel, QString::fromStdString(text));
}

void GameScreen::shake_word_line() {
    if (word_label) WordShake::start(word_label);
}

void GameScreen::play_column_clear_sequence(const TileList& targets) {
    if (board_panel) new ColumnClearLift(board_panel, targets);
}

void GameScreen::play_bomb_blast(const std::vector<BombBlast>& blasts) {
    if (board_panel) new BlastAnimation(board_panel, blasts);
}

void GameScreen::show_score_burst(int64_t points, bool double_word, bool long_word, bool bomb, int64_t bomb_count) {
    if (board_panel) new ScoreBurst(board_panel, points, double_word, long_word, bomb, bomb_count);
}

void GameScreen::show_level_burst() {
    if (board_panel) new LevelBurst(board_panel, game().run().level(), power_unlock_name(game().run().level()));
}

void GameScreen::show_achievement_burst(const std::string& title_text, const std::string& icon) {
    if (board_panel) new AchievementBurst(board_panel, title_text, icon);
}

}  // namespace glimdrop
