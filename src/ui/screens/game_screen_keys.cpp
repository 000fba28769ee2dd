// The desktop's keys on the game screen. Each key does what a tap or a button does, through the
// same controller operation, so that every rule of a tap or a press holds for it unchanged.

#include <QKeyEvent>

#include "session/game_manager.h"
#include "run/keyboard_selection.h"
#include "ui/board_view.h"
#include "ui/screens/game_screen.h"

namespace glimdrop {

bool GameScreen::_press_key(QKeyEvent* press) {
    // Shortcuts of the system or the window (F11...) are not the board's.
    if (press->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const int key = press->key();
    // A held key repeats; only Backspace means something when it does (taking letters off one
    // by one). A held letter, Enter or Space must not pick, submit or toggle again and again.
    if (press->isAutoRepeat() && key != Qt::Key_Backspace) return false;

    // The pause menu is the one board-covering overlay a key may answer, as its RESUME does.
    // There P resumes as well as Space; in play P is a letter like any other.
    const GameManager::RunPhase phase = run().run_phase();
    if ((key == Qt::Key_Space || key == Qt::Key_P) && phase == GameManager::RunPhase::PAUSED) {
        _resume_from_pause_menu();
        return true;
    }
    // Everything else only while the run on the game screen is going on, not under an overlay.
    if (!board_panel || (phase != GameManager::RunPhase::RUNNING && phase != GameManager::RunPhase::RESOLVING))
        return false;

    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        if (TileRef tile = KeyboardSelection::tile_for_letter(run().board(), char('A' + (key - Qt::Key_A))))
            game().apply(run_input::Tap{tile->tile_id});
        return true;
    }
    switch (key) {
        case Qt::Key_Space:
            game().apply(run_input::Pause{});
            return true;
        case Qt::Key_Backspace:
            if (!run().selected().empty()) game().apply(run_input::Tap{run().selected().back()->tile_id});
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            game().apply(run_input::Submit{});
            return true;
        case Qt::Key_Escape:
            game().apply(run_input::Clear{});
            return true;
        case Qt::Key_Tab:
            game().apply(run_input::WordSpark{});
            return true;
        default:
            return false;
    }
}

}  // namespace glimdrop
