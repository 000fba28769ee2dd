#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/tile_data.h"
#include "game/screen_request.h"
#include "network/leaderboard_messages.h"
#include "run/bomb_blast.h"

namespace glimdrop {

class GameManager;

// What the controller asks of the presentation. The controller holds one by pointer, null by
// default, and then shows nothing; the rules run the same either way. Every call is made at the
// moment the game's rules name, after the controller's own state is updated, so an implementation
// reads what it needs from the GameManager it was made with (its public fields: the board, the
// run state, `status_text`/`status_color`, `saves.record()`...). Every method does nothing by default.
//
// `show_screen` discards what was on screen first. The calls for the game screen, its overlays
// and its effects do nothing while another screen is on show. The controller never waits on an
// animation: the timed sequences wait on the scheduler and call these only to start what the
// player sees.
class GameView {
public:
    virtual ~GameView() = default;

    // --- whole screens -------------------------------------------------------------------
    // One of the screens the controller opens (game/screen_request.h).
    virtual void show_screen(const ScreenRequest& request) { (void)request; }
    // Asks the platform to quit at once.
    virtual void quit_game() {}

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
    // The pause menu: RESUME discards it and calls `_toggle_pause`; RESTART `start_game`;
    // QUIT TO HOME `_show_home`; EXIT GAME `_quit_game`.
    virtual void show_pause_menu() {}
    // The Board Flush question: YES discards it and calls `_perform_storm_flush`, NO discards it
    // and calls `_decline_storm_flush`.
    virtual void show_storm_flush_confirm() {}

    // --- effects -------------------------------------------------------------------------
    // The waiting taunt's card with its text (already drawn). The controller clears
    // `wait_taunt_showing` itself when the card's 2.85 s are over.
    virtual void show_wait_taunt(const std::string& text) { (void)text; }
    // The word line's shake after a refused word.
    virtual void shake_word_line() {}
    // The column-clear lift of these tiles; the controller waits 0.52 s, then removes them.
    virtual void play_column_clear_sequence(const TileList& targets) { (void)targets; }
    // The bomb blast's animations, started 0.35 s into the blast, in board order; the
    // controller waits 1.0 s more, then removes the tiles.
    virtual void play_bomb_blast(const std::vector<BombBlast>& blasts) { (void)blasts; }
    virtual void show_score_burst(int64_t points, bool double_word, bool long_word, bool bomb, int64_t bomb_count) {
        (void)points, (void)double_word, (void)long_word, (void)bomb, (void)bomb_count;
    }
    // The level burst for `level`; its second line comes from power_unlock_name (run_rules.h).
    virtual void show_level_burst() {}
    virtual void show_achievement_burst(const std::string& title_text, const std::string& icon) {
        (void)title_text, (void)icon;
    }

    // --- the save file -------------------------------------------------------------------
    // Saving stopped working (`problem` true; the text gives the reason in plain words) or
    // works again. Shown over whatever screen is in view, and kept there across screen changes
    // until the player dismisses it or the next notice replaces it.
    virtual void show_save_notice(const std::string& text, bool problem) { (void)text, (void)problem; }

    // --- the leaderboard -----------------------------------------------------------------
    // The answer to the score of the run whose results are showing (an answer for a run that
    // was left never comes here). GameManager::_leaderboard_submission_label gives the notice's
    // text and colour, also to a notice built after the answer came.
    virtual void score_submitted(bool success, bool accepted) { (void)success, (void)accepted; }
    // A board's answer (its entries, highest first, and an error text, "" when it loaded), for
    // the leaderboard screen on show if it is waiting for one; dropped otherwise.
    virtual void leaderboard_loaded(const std::vector<BoardEntry>& entries, const std::string& error) {
        (void)entries, (void)error;
    }
    // A name save's answer, for the profile screen on show if it asked for a name; dropped
    // otherwise (also by a profile screen opened again after the one that asked was left).
    virtual void player_name_saved(bool success, const std::string& error) { (void)success, (void)error; }
    // The answer to DELETE MY ONLINE SCORES, for the profile screen that asked; dropped otherwise.
    virtual void player_forgotten(bool success, const std::string& error) { (void)success, (void)error; }
};

}  // namespace glimdrop
