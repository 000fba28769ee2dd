#pragma once

#include <cstdint>
#include <string>

namespace glimdrop {

// Writes one of the game's sounds to a WAV file of 32-bit float stereo frames at the sound's own
// rate, holding the synthesiser's samples exactly (before any player's volume): the music from
// its first frame, or an effect followed by silence. For checking by ear and by instrument;
// needs neither a display nor an audio device.
class SoundRender {
public:
    static constexpr double MAX_SECONDS = 600.0;

    // "music", "chime", "tap-select" or "tap-deselect".
    static bool known_kind(const std::string& kind);
    // The frames a second of `kind`'s sound.
    static int64_t rate(const std::string& kind);
    // False, with `error` saying why, when the file can't be written (nothing is left behind).
    static bool write(const std::string& kind, double seconds, const std::string& path, std::string& error);
};

}  // namespace glimdrop
