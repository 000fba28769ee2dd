#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace glimdrop {

// The game's sound, computed sample by sample: the endless music, the two-note chime of a
// word that succeeds and the short tone of a tapped tile. Every sample is a function of its
// frame's index alone, so a stream can be produced in pieces of any size and a rendering is the
// same as what the players hear (before their volume). Double precision throughout; every
// sine takes its phase from the absolute time of its frame, never from the start of a note.
class Synthesiser {
public:
    static constexpr int64_t MUSIC_RATE = 22050;   // frames a second
    static constexpr int64_t EFFECT_RATE = 44100;  // frames a second, the chime and the taps

    static constexpr std::array<double, 16> MELODY = {659.25, 587.33, 523.25, 587.33, 659.25, 783.99, 659.25, 587.33,
                                                      698.46, 659.25, 587.33, 523.25, 493.88, 587.33, 659.25, 523.25};
    static constexpr std::array<double, 4> ROOTS = {110.0, 123.47, 146.83, 98.0};
    static constexpr double NOTE_LENGTH = 0.26;    // seconds a melody note lasts
    static constexpr double ROOT_LENGTH = 1.04;    // seconds a root lasts: four notes
    static constexpr double NOTE_SOUNDING = 0.24;  // the note's envelope reaches 0 here
    // The same lengths in music frames; whole numbers at 22050 frames a second.
    static constexpr int64_t NOTE_FRAMES = 5733;      // 0.26 s
    static constexpr int64_t ROOT_FRAMES = 22932;     // 1.04 s
    static constexpr int64_t SOUNDING_FRAMES = 5292;  // 0.24 s

    static constexpr int64_t CHIME_FRAMES = 11025;       // 0.25 s at 44100
    static constexpr int64_t CHIME_SWITCH_FRAME = 5292;  // 0.12 s: 660 Hz before, 880 Hz from here
    static constexpr double CHIME_LOW = 660.0;
    static constexpr double CHIME_HIGH = 880.0;
    static constexpr int64_t TAP_FRAMES = 2205;  // 0.05 s at 44100
    static constexpr double TAP_SELECT = 520.0;
    static constexpr double TAP_DESELECT = 360.0;

    // The music's sample at frame `index` (from 0, at MUSIC_RATE): melody voice + pad + bass.
    static double music_sample(int64_t index);
    // The chime's sample at frame `n` (at EFFECT_RATE); 0 from CHIME_FRAMES on.
    static double chime_sample(int64_t n);
    // The tap tone's sample at frame `n` (at EFFECT_RATE): 520 Hz when the tap selected the
    // tile, 360 Hz when it deselected it; 0 from TAP_FRAMES on.
    static double tap_sample(int64_t n, bool selected_tile);

    // Stereo frames (left, right, left, right...) with the same sample on both sides, as the
    // players take them: `frames` music frames from `first_index` on, appended to `out`.
    static void append_music(int64_t first_index, int64_t frames, std::vector<float>& out);
    // The whole chime (CHIME_FRAMES frames) and the whole tap tone (TAP_FRAMES frames).
    static std::vector<float> chime();
    static std::vector<float> tap(bool selected_tile);
};

}  // namespace glimdrop
