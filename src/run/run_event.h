#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "run/bomb_blast.h"

namespace glimdrop {

// What happened in a run, told once, in the order it happened. Whoever draws or plays the run
// drains them (once a frame, and after each input); the run never waits for anyone to read
// them. Tiles are named by their ids (WordTileData::tile_id). The first group says that what
// the screen draws from the run's state changed, and the screen reads the run again; the
// others are effects, each with what it needs.
namespace run_event {

// --- the run's state on screen ----------------------------------------------------------
// The board changed: the header and the whole board are drawn again (the tile
// `last_spawned_id` drops in).
struct BoardChanged {
    bool operator==(const BoardChanged&) const = default;
};
// A figure of the header changed (the score, the level, the combo, a timer, the word).
struct HeaderChanged {
    bool operator==(const HeaderChanged&) const = default;
};
// The board takes the look of the run's level (or the aurora look).
struct LevelLook {
    bool operator==(const LevelLook&) const = default;
};
// The run paused: the pause menu comes over the board.
struct Paused {
    bool operator==(const Paused&) const = default;
};
// The run resumed: the pause button reads its usual caption again.
struct Resumed {
    bool operator==(const Resumed&) const = default;
};
// The first-run tutorial opened (at its first page), or turned to the run's `tutorial_step`.
struct TutorialOpened {
    bool operator==(const TutorialOpened&) const = default;
};
struct TutorialTurned {
    int64_t step = 0;
    bool operator==(const TutorialTurned&) const = default;
};
// The tutorial's last page was read: the overlay goes.
struct TutorialClosed {
    bool operator==(const TutorialClosed&) const = default;
};
// The Board Flush question is asked (the run stands still until it is answered).
struct FlushQuestion {
    bool operator==(const FlushQuestion&) const = default;
};

// --- effects ------------------------------------------------------------------------------

// A new tile drops into its column.
struct TileSpawned {
    int64_t tile_id = 0;
    bool operator==(const TileSpawned&) const = default;
};
// Tiles left the board: a word's tiles, a column clear's or a bomb's targets, a used spark.
struct TilesRemoved {
    std::vector<int64_t> tile_ids;
    bool operator==(const TilesRemoved&) const = default;
};
// A selection that is not a word: the word line shakes.
struct WordRefused {
    std::string word;  // lower case
    bool operator==(const WordRefused&) const = default;
};
// An accepted word once its resolution is over, with its figures: the points with every
// bonus, and what the score burst shows.
struct WordScored {
    std::string word;  // lower case
    int64_t points = 0;
    bool multiplier = false;
    bool long_word = false;
    bool bomb = false;
    int64_t bomb_count = 0;
    bool featured = false;
    bool operator==(const WordScored&) const = default;
};
// A column clear's targets lift away (they leave the board 0.52 s later).
struct ColumnCleared {
    std::vector<int64_t> tile_ids;
    bool operator==(const ColumnCleared&) const = default;
};
// A bomb's targets, in board order, with each one's drawn movement (they leave the board 1.0 s
// later).
struct BombBlasted {
    std::vector<BombBlast> blasts;
};
// A word spark found this word on the board: its tiles are now the selection.
struct SparkFound {
    std::vector<int64_t> tile_ids;
    bool operator==(const SparkFound&) const = default;
};
// The Board Flush swept the board; its fresh tiles follow 0.34 s later.
struct Flushed {
    std::vector<int64_t> tile_ids;  // the tiles swept away
    bool operator==(const Flushed&) const = default;
};
// The level rose to `level` with this word.
struct LevelUp {
    int64_t level = 1;
    bool operator==(const LevelUp&) const = default;
};
// The status line under the word changed: its text and colour ("#rrggbb"; "" the screen's own).
struct Status {
    std::string text;
    std::string color;
    bool operator==(const Status&) const = default;
};
// A waiting taunt's card, with its text.
struct WaitTaunt {
    std::string text;
    bool operator==(const WaitTaunt&) const = default;
};
// An achievement, a first step or a weekly goal reached: the burst's title and pictograph.
struct Achievement {
    std::string title;
    std::string icon;
    bool operator==(const Achievement&) const = default;
};
// A sound the run asks for; the player's sound setting decides whether it is heard.
enum class SoundCue { WORD_CHIME, TILE_SELECTED, TILE_RELEASED };
struct Sound {
    SoundCue cue = SoundCue::WORD_CHIME;
    bool operator==(const Sound&) const = default;
};
// The run is over, with what it made.
struct RunEnded {
    bool daily = false;
    bool practice = false;
    int64_t daily_day = 0;
    int64_t score = 0;
    int64_t words = 0;
    std::string longest_word;
    int64_t highest_word_score = 0;
    int64_t best_combo = 1;
    bool featured_found = false;
    int64_t duration_seconds = 0;
    bool operator==(const RunEnded&) const = default;
};

}  // namespace run_event

// The state changes first, up to FlushQuestion (is_state_change), then the effects.
using RunEvent = std::variant<run_event::BoardChanged, run_event::HeaderChanged, run_event::LevelLook,
                              run_event::Paused, run_event::Resumed, run_event::TutorialOpened,
                              run_event::TutorialTurned, run_event::TutorialClosed, run_event::FlushQuestion,
                              run_event::TileSpawned, run_event::TilesRemoved, run_event::WordRefused,
                              run_event::WordScored, run_event::ColumnCleared, run_event::BombBlasted,
                              run_event::SparkFound, run_event::Flushed, run_event::LevelUp, run_event::Status,
                              run_event::WaitTaunt, run_event::Achievement, run_event::Sound, run_event::RunEnded>;

namespace run_event {
// Whether the event is of the first group (the run's state on screen changed), not an effect.
inline bool is_state_change(const RunEvent& event) { return event.index() <= RunEvent(FlushQuestion{}).index(); }
}  // namespace run_event

}  // namespace glimdrop
