#include "session/synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimdrop {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

void append_frame(std::vector<float>& out, double sample) {
    const auto value = static_cast<float>(sample);
    out.push_back(value);
    out.push_back(value);
}

}  // namespace

double Synthesiser::music_sample(int64_t index) {
    const double t = static_cast<double>(index) / static_cast<double>(MUSIC_RATE);
    // Which note and root sound, and how long the note has sounded, are counted in whole frames:
    // t / 0.26 in floating point falls a hair short at some notes' first frame, which would then
    // play the end of the previous note instead of the new one at full strength.
    const double note = MELODY[static_cast<size_t>((index / NOTE_FRAMES) % 16)];
    const double root = ROOTS[static_cast<size_t>((index / ROOT_FRAMES) % 4)];
    const int64_t age_frames = index % NOTE_FRAMES;
    // 1 - age / 0.24, with age and 0.24 s both in frames: exactly 0 from 0.24 s to the note's end.
    const double envelope = 0.075 * std::max(0.0, 1.0 - static_cast<double>(age_frames) / SOUNDING_FRAMES);

    const double melody = (std::sin(TWO_PI * note * t) + 0.22 * std::sin(TWO_PI * 2.0 * note * t)) * envelope;
    const double pad =
        (std::sin(TWO_PI * 2.0 * root * t) + std::sin(TWO_PI * 2.5 * root * t) + std::sin(TWO_PI * 3.0 * root * t)) *
        0.02;
    const double bass = std::sin(TWO_PI * root * t) * 0.055 * (0.7 + 0.3 * std::sin(TWO_PI * 0.95 * t));
    return melody + pad + bass;
}

double Synthesiser::chime_sample(int64_t n) {
    if (n < 0 || n >= CHIME_FRAMES) return 0.0;
    const double t = static_cast<double>(n) / static_cast<double>(EFFECT_RATE);
    const double frequency = n < CHIME_SWITCH_FRAME ? CHIME_LOW : CHIME_HIGH;
    const double envelope = std::max(0.0, 1.0 - static_cast<double>(n) / CHIME_FRAMES) * 0.2;
    return std::sin(TWO_PI * frequency * t) * envelope;
}

double Synthesiser::tap_sample(int64_t n, bool selected_tile) {
    if (n < 0 || n >= TAP_FRAMES) return 0.0;
    const double t = static_cast<double>(n) / static_cast<double>(EFFECT_RATE);
    const double frequency = selected_tile ? TAP_SELECT : TAP_DESELECT;
    return std::sin(TWO_PI * frequency * t) * std::max(0.0, 1.0 - static_cast<double>(n) / TAP_FRAMES) * 0.12;
}

void Synthesiser::append_music(int64_t first_index, int64_t frames, std::vector<float>& out) {
    out.reserve(out.size() + 2 * static_cast<size_t>(std::max<int64_t>(0, frames)));
    for (int64_t i = 0; i < frames; ++i) append_frame(out, music_sample(first_index + i));
}

std::vector<float> Synthesiser::chime() {
    std::vector<float> out;
    out.reserve(2 * CHIME_FRAMES);
    for (int64_t n = 0; n < CHIME_FRAMES; ++n) append_frame(out, chime_sample(n));
    return out;
}

std::vector<float> Synthesiser::tap(bool selected_tile) {
    std::vector<float> out;
    out.reserve(2 * TAP_FRAMES);
    for (int64_t n = 0; n < TAP_FRAMES; ++n) append_frame(out, tap_sample(n, selected_tile));
    return out;
}

}  // namespace glimdrop
