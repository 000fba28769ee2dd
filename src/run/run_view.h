#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/tile_data.h"
#include "run/bomb_blast.h"

namespace glimdrop {

// What a run asks of whoever draws it while it is played: the game screen, its overlays and
// its effects. A run holds none by default and then shows nothing; the rules run the same
// either way. Every call is made at the moment the game's rules name, after the run's own state
// is updated, so an implementation reads what it needs from the run (its public fields: the
// board, `status_text`/`status_color`...). Every method does nothing by default, and nothing
// while another screen than the game's is on show. A run never waits on an animation: its
// timed sequences wait on its scheduler and call these only to start what the player sees.
class RunView {
public:
    virtual ~RunView() = default;

    // --- the game screen -----------------------------------------------------------------
    // Refresh the header, then redraw the whole board (the tile with `last_spawned_id` drops in).
    virtual void render() {}
    // Refresh every header text only.
    virtual void render_header() {}
    // Give the board the look of the current `level` (or the aurora look).
    virtual void apply_level_theme() {}
    // `status_text` or `status_color` changed.
    virtual void status_changed() {}
    // The pause button reads its usual caption again (the run resumed).
    virtual void reset_pause_button() {}

    // --- overlays ------------------------------------------------------------------------
    // The first-run tutorial over the game screen, at page `tutorial_step`.
    virtual void show_first_run_tutorial() {}
    // Show page `tutorial_step` of the open tutorial.
    virtual void render_tutorial_step() {}
    // Discard the tutorial overlay.
    virtual void close_tutorial() {}
    // The pause menu: RESUME discards it and resumes the run; RESTART starts a new run; QUIT TO
    // HOME leaves the run for home; EXIT GAME quits.
    virtual void show_pause_menu() {}
    // The Board Flush question: YES discards it and flushes, NO discards it and keeps the board.
    virtual void show_storm_flush_confirm() {}

    // --- effects -------------------------------------------------------------------------
    // The waiting taunt's card with its text (already drawn). The run clears
    // `wait_taunt_showing` itself when the card's 2.85 s are over.
    virtual void show_wait_taunt(const std::string& text) { (void)text; }
    // The word line's shake after a refused word.
    virtual void shake_word_line() {}
    // The column-clear lift of these tiles; the run waits 0.52 s, then removes them.
    virtual void play_column_clear_sequence(const TileList& targets) { (void)targets; }
    // The bomb blast's animations, started 0.35 s into the blast, in board order; the run
    // waits 1.0 s more, then removes the tiles.
    virtual void play_bomb_blast(const std::vector<BombBlast>& blasts) { (void)blasts; }
    virtual void show_score_burst(int64_t points, bool double_word, bool long_word, bool bomb, int64_t bomb_count) {
        (void)points, (void)double_word, (void)long_word, (void)bomb, (void)bomb_count;
    }
    // The level burst for `level`; its second line comes from power_unlock_name (run_rules.h).
    virtual void show_level_burst() {}
    virtual void show_achievement_burst(const std::string& title_text, const std::string& icon) {
        (void)title_text, (void)icon;
    }
};

}  // namespace glimdrop
