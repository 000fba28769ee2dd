#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "network/board.h"

namespace glimdrop {

// The whole screens that the controller itself opens, each with what it needs to be built.
// Screens that only other screens open (help, settings, the records...) are not here: a screen
// opens them through the screen router directly.
namespace screen_request {

// The splash while the word list and the save file load.
struct Splash {};
// Home. The run (if any) has already been stopped and its sequences cancelled.
struct Home {};
// The game screen for the run just set up (the countdown and the daily line only in a Daily
// Challenge). The controller then applies the level theme and renders.
struct Game {};
// The run-complete screen of a finished normal run; the run facts (`run_new_high_score`...)
// are set and the run is recorded before it is asked for.
struct RunComplete {
    int64_t duration_seconds = 0;
};
// The daily results screen: medal "GOLD", "SILVER", "BRONZE", "NONE" or "PRACTICE", the Storm
// Charges it earned and the first step it completed ("" for none).
struct DailyResults {
    std::string medal;
    int64_t storm_reward = 0;
    std::string first_step;
};
// The briefing before a daily run; its start button calls
// `_start_game(true, challenge_day, archive_mode)`.
struct DailyBriefing {
    int64_t challenge_day = 0;
    bool archive_mode = false;
};
// The warning shown before a run while the player still has a generated name.
struct NameWarning {
    bool for_daily = false;
};
// The top ten of the player's normal runs.
struct TopTen {};
// The nine achievements with the player's progress.
struct Achievements {};
// The profile, where the player picks the display name of the online boards.
struct PlayerProfile {};
// Today's online `board`. `configured`: a leaderboard server is named, so the board is being
// loaded; otherwise the screen shows an empty board and says why.
struct Leaderboard {
    Board board = Board::DAILY;
    bool configured = false;
};

}  // namespace screen_request

// One of the above. A new screen that the controller opens adds its request here and one
// `open` line in ui/screens/screen_router; the compiler points at every place left to fill.
using ScreenRequest =
    std::variant<screen_request::Splash, screen_request::Home, screen_request::Game, screen_request::RunComplete,
                 screen_request::DailyResults, screen_request::DailyBriefing, screen_request::NameWarning,
                 screen_request::TopTen, screen_request::Achievements, screen_request::PlayerProfile,
                 screen_request::Leaderboard>;

}  // namespace glimdrop
