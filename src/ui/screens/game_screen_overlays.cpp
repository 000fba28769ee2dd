// The run's overlays over the game screen, one at a time: the first-run tutorial, the pause menu
// and the Board Flush question.

#include "session/game_manager.h"
#include "ui/screens/flush_confirm.h"
#include "ui/screens/game_screen.h"
#include "ui/screens/pause_menu.h"
#include "ui/screens/tutorial_overlay.h"

namespace glimdrop {

void GameScreen::show_overlay(UiItem* next) {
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
    auto* tutorial = qobject_cast<TutorialOverlay*>(overlay.data());
    if (!tutorial) {
        GameManager* game = &this->game();
        tutorial = new TutorialOverlay(kit(), root(), [game] { game->apply(run_input::TutorialNext{}); });
        show_overlay(tutorial);
    }
    tutorial->show_page(run().tutorial_step());
}

void GameScreen::show_pause_menu() {
    GameManager* game = &this->game();
    PauseMenu::Actions actions;
    if (ReplayControls* replay = game->replay) {
        // The pause the player made in the run: the log resumes it; nothing here may start a run.
        actions.leave_replay = [replay] { replay->leave(); };
        show_overlay(new PauseMenu(kit(), root(), actions));
        return;
    }
    actions.resume = [this] { _resume_from_pause_menu(); };
    actions.restart = [game] { game->start_game(); };
    actions.quit_to_home = [game] { game->show_home(); };
    actions.exit_game = [game] { game->quit_game(); };
    show_overlay(new PauseMenu(kit(), root(), actions));
}

void GameScreen::_resume_from_pause_menu() {
    close_overlay();
    game().apply(run_input::Resume{});
}

void GameScreen::show_storm_flush_confirm() {
    GameManager* game = &this->game();
    show_overlay(new FlushConfirm(
        kit(), root(),
        [this, game] {
            close_overlay();
            game->apply(run_input::FlushAnswered{true});
        },
        [this, game] {
            close_overlay();
            game->apply(run_input::FlushAnswered{false});
        }));
}

}  // namespace glimdrop
