// The run's overlays over the game screen, one at a time: the first-run tutorial, the pause menu
// and the Board Flush question. Each is still a plain notice card that leads where the finished
// one will.

#include <algorithm>

#include "game/game_manager.h"
#include "ui/screens/game_screen.h"

namespace glimdrop {

namespace {

struct TutorialPage {
    const char* icon;
    const char* title;
    const char* text;
};

constexpr TutorialPage TUTORIAL[] = {
    {"✓", "BUILD WORDS",
     "Tap letters in any order to build a word.\n\nSelected tiles turn orange-red with a tick.\nTap SUBMIT WORD when "
     "you are ready."},
    {"★", "USE POWER TILES",
     "★ doubles a word  •  ✦ triples it\n❄ freezes falling tiles  •  💣 clears packed columns\n\n5+ finds a five-letter "
     "word for you."},
    {"⚡", "BEAT THE FALL",
     "The board gets faster as you level up.\nIf it fills, your run ends.\n\nDaily medals earn Storm Charges for Board "
     "Flushes."},
};

}  // namespace

void GameScreen::show_overlay(NoticeOverlay* next) {
    close_overlay();
    overlay = next;
}

void GameScreen::close_overlay() {
    if (!overlay) return;
    overlay->hide();
    overlay->deleteLater();
    overlay = nullptr;
}

void GameScreen::render_tutorial_step() {
    const size_t step = size_t(std::clamp<int64_t>(game().tutorial_step, 0, 2));
    const TutorialPage& page = TUTORIAL[step];
    GameManager* game = &this->game();
    show_overlay(notice(TUTORIAL_LAYER, QString::fromUtf8(page.icon) + "  " + QString::fromUtf8(page.title),
                        QStringLiteral("%1 / 3\n\n").arg(step + 1) + QString::fromUtf8(page.text),
                        {{step < 2 ? "NEXT" : "START RUN", [game] { game->_advance_tutorial(); }, true}}));
}

void GameScreen::show_pause_menu() {
    GameManager* game = &this->game();
    show_overlay(notice(0, "PAUSED", QString(),
                        {{"RESUME", [this] { _resume_from_pause_menu(); }, true},
                         {"RESTART", [game] { game->start_game(); }},
                         {"QUIT TO HOME", [game] { game->_show_home(); }},
                         {"EXIT GAME", [game] { game->_quit_game(); }}}));
}

void GameScreen::_resume_from_pause_menu() {
    close_overlay();
    game()._toggle_pause();
}

void GameScreen::show_storm_flush_confirm() {
    GameManager* game = &this->game();
    show_overlay(notice(FLUSH_CONFIRM_LAYER, "⚡  USE BOARD FLUSH?",
                        "Spend 1 Storm Charge\n\nALL current letters will be removed.\n18 fresh letters from incoming "
                        "long words\nwill be placed on the board.",
                        {{"YES • USE 1 CHARGE",
                          [this, game] {
                              close_overlay();
                              game->_perform_storm_flush();
                          },
                          true},
                         {"NO • KEEP BOARD", [this, game] {
                              close_overlay();
                              game->_decline_storm_flush();
                          }}}));
}

}  // namespace glimdrop
