#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/tile_data.h"
#include "session/screen_request.h"
#include "network/leaderboard_messages.h"
#include "run/run_event.h"

namespace glimdrop {

class GameManager;

// What the controller asks of the presentation: whole screens, what outlives a run (the save's
// notices, the leaderboard's answers) and the run's events. The controller holds one by
// pointer, null by default, and then shows nothing. `show_screen` discards what was on screen
// first. Every method does nothing by default.
class GameView {
public:
    virtual ~GameView() = default;

    // --- the run's events ------------------------------------------------------------------
    // What the run told since the last hand-out, oldest first: the game screen on show draws
    // the run again where they say its state changed, and the effects they name; the sound
    // cues among them are the sound director's (GameManager::hand_out_run_events, once a frame
    // and after each input; in parts, each ending at a sound cue). Another screen drops them.
    virtual void show_run_events(const std::vector<RunEvent>& events) { (void)events; }

    // --- whole screens -------------------------------------------------------------------
    // One of the screens the controller opens (game/screen_request.h).
    virtual void show_screen(const ScreenRequest& request) { (void)request; }
    // Asks the platform to quit at once.
    virtual void quit_game() {}

    // --- the save file -------------------------------------------------------------------
    // Saving stopped working (`problem` true; the text gives the reason in plain words) or
    // works again. Shown over whatever screen is in view, and kept there across screen changes
    // until the player dismisses it or the next notice replaces it.
    virtual void show_save_notice(const std::string& text, bool problem) { (void)text, (void)problem; }

    // --- the leaderboard -----------------------------------------------------------------
    // The answer to the score of the run whose results are showing (an answer for a run that
    // was left never comes here). GameManager::leaderboard_submission_label gives the notice's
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
