#pragma once

namespace glimdrop {

// What a run asks of whoever draws it while it is played: to redraw the game screen from the
// run's state, and to show or close its overlays. A run holds none by default and then shows
// nothing; the rules run the same either way. Every call is made at the moment the game's rules
// name, after the run's own state is updated, so an implementation reads what it needs from the
// run (its public fields: the board, `level`, `tutorial_step`...). Every method does nothing by
// default, and nothing while another screen than the game's is on show. The effects (a word's
// score, a blast, a column clear, the status line, a taunt...) are not asked for here: they are
// the run's events, which the frame loop drains once a frame and hands to the screen on show.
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
};

}  // namespace glimdrop
