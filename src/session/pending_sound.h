#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio_output.h"

namespace glimdrop {

// An effect on its player: computed whole when it starts and pushed as far as the player's
// buffer takes it, the rest in the following frame updates. Starting the next effect on the
// same player drops what is left of this one, as the player's fresh start cuts it off.
class PendingSound {
public:
    // Starts `player` afresh and pushes what it takes of `frames` (stereo). False, and nothing
    // kept, when the player has no device.
    bool play(AudioOutput& player, std::vector<float> frames);
    // Pushes what the player takes now of what is left.
    void top_up();
    // Frames not yet pushed.
    int64_t frames_left() const;

private:
    AudioOutput* player_ = nullptr;
    std::vector<float> frames_;
    std::size_t next_ = 0;  // in floats
};

}  // namespace glimdrop
