#pragma once

#include <cstdint>

namespace glimdrop {

// The game's sounds. The controller decides when and whether (the save's settings); a player
// only makes the sound. Null by default: the game is silent.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Create the players and their generated streams; once, at start-up.
    virtual void setup() {}
    // Every frame, on every screen. With music on, keep the music stream fed, counting generated
    // frames in `music_sample_index`; with music off, stop it if it plays.
    virtual void feed_music(bool music_enabled, int64_t& music_sample_index) {
        (void)music_enabled, (void)music_sample_index;
    }
    // The success chime after a word (sound effects are on).
    virtual void play_success() {}
    // The tap tone: 520 Hz when the tap selected the tile, 360 Hz when it deselected it.
    virtual void play_tile_tap(bool selected_tile) { (void)selected_tile; }
};

}  // namespace glimdrop
