#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio_output.h"

namespace glimdrop {

// Makes the game's players: streams at a frame rate, with a buffer of a given length and a
// volume in decibels. A player made without a device still exists, and is silent.
class AudioSystem {
public:
    virtual ~AudioSystem() = default;
    virtual std::unique_ptr<AudioOutput> make_player(int64_t frames_per_second, double buffer_seconds,
                                                     double volume_db) = 0;
};

}  // namespace glimdrop
