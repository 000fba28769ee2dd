// What the screen does with the run's events: it draws the run again where they say it changed,
// opens and closes the overlays, and starts each effect an event names; the run made every draw.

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

// Two walks over one batch: the first lets through only state changes, the second looks for
// effects. Told [ColumnCleared, BoardChanged], the screen renders first and then starts the lift
// on the redrawn board. An event that no branch names is passed over without a word.
void GameScreen::show_run_events(const std::vector<RunEvent>& events) {
    for (const RunEvent& event : events) {
        // A new kind of redraw event needs a yes from is_state_change as well as its own branch
        // below; with the branch alone it would be skipped here.
        if (!run_event::is_state_change(event)) continue;
        if (std::holds_alternative<run_event::BoardChanged>(event)) {
            render();
        } else if (std::holds_alternative<run_event::HeaderChanged>(event)) {
            render_header();
        } else if (std::holds_alternative<run_event::LevelLook>(event)) {
            apply_level_theme();
        } else if (std::holds_alternative<run_event::Paused>(event)) {
            show_pause_menu();
        } else if (std::holds_alternative<run_event::Resumed>(event)) {
            // After a resume from the menu the overlay is already gone: _resume_from_pause_menu
            // closes it before it applies the input.
            reset_pause_button();
        } else if (std::holds_alternative<run_event::TutorialOpened>(event) ||
                   std::holds_alternative<run_event::TutorialTurned>(event)) {
            // Both events share a branch because render_tutorial_step opens the overlay only when
            // no tutorial is on show. The page comes from the run's present tutorial_step, not
            // from the event, so two turns in one batch both draw the latest page.
            render_tutorial_step();
        } else if (std::holds_alternative<run_event::TutorialClosed>(event)) {
            close_overlay();
        } else if (std::holds_alternative<run_event::FlushQuestion>(event)) {
            show_storm_flush_confirm();
        }
    }
    // The effects, on the board as it now stands; the sound is the director's.
    for (const RunEvent& event : events) {
        if (const auto* status = std::get_if<run_event::Status>(&event)) {
            show_status(*status);
        } else if (const auto* taunt = std::get_if<run_event::WaitTaunt>(&event)) {
            show_wait_taunt(taunt->text);
        } else if (std::holds_alternative<run_event::WordRefused>(event)) {
            shake_word_line();
        } else if (const auto* cleared = std::get_if<run_event::ColumnCleared>(&event)) {
            // The targets are still on the board: they leave it when the lift is over.
            TileList targets;
            // The lookup runs after the first walk has redrawn the screen. An id for which the
            // board gives no tile is left out, so the targets can be fewer than the ids: of 4, 9
            // and 12 with 9 gone, only two tiles lift.
            for (int64_t id : cleared->tile_ids)
                if (TileRef tile = run().board().tile_by_id(id)) targets.push_back(tile);
            play_column_clear_sequence(targets);
        } else if (const auto* blasted = std::get_if<run_event::BombBlasted>(&event)) {
            play_bomb_blast(blasted->blasts);
        } else if (const auto* scored = std::get_if<run_event::WordScored>(&event)) {
            show_score_burst(*scored);
        } else if (const auto* up = std::get_if<run_event::LevelUp>(&event)) {
            show_level_burst(up->level);
        } else if (const auto* reached = std::get_if<run_event::Achievement>(&event)) {
            show_achievement_burst(reached->title, reached->icon);
        }
    }
}

void GameScreen::show_wait_taunt(const std::string& text) {
    // A QPointer reads as null once its element is destroyed, so a late event finds nothing to
    // draw on and is dropped. The same test guards the effects below.
    if (!board_panel) return;
    new WaitTaunt(root(), board_panel, QString::fromStdString(text));
}

void GameScreen::shake_word_line() {
    // The guard is on the word line, not on the board, since that is the element that moves.
    if (word_label) WordShake::start(word_label);
}

void GameScreen::play_column_clear_sequence(const TileList& targets) {
    if (board_panel) new ColumnClearLift(board_panel, targets);
}

void GameScreen::play_bomb_blast(const std::vector<BombBlast>& blasts) {
    if (board_panel) new BlastAnimation(board_panel, blasts);
}

void GameScreen::show_score_burst(const run_event::WordScored& s) {
    if (board_panel) new ScoreBurst(board_panel, s.points, s.multiplier, s.long_word, s.bomb, s.bomb_count);
}

void GameScreen::show_level_burst(int64_t level) {
    // The event carries only the number of the level; the name of the power that goes with it is
    // looked up here.
    if (board_panel) new LevelBurst(board_panel, level, power_unlock_name(level));
}

void GameScreen::show_achievement_burst(const std::string& title_text, const std::string& icon) {
    if (board_panel) new AchievementBurst(board_panel, title_text, icon);
}

}  // namespace glimdrop
