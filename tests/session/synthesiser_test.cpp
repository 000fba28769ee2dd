// The generated sound, sample by sample, at the moments that matter: where notes begin and end,
// the chime's change of pitch, the taps' pitch and length, and the stereo frames.

#include "session/synthesiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace glimdrop {
namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr double RATE = 22050.0;

// The music without its melody: the pad and the swelling bass of the root that sounds at t.
double accompaniment(double t, double root) {
    const double pad =
        (std::sin(TWO_PI * 2.0 * root * t) + std::sin(TWO_PI * 2.5 * root * t) + std::sin(TWO_PI * 3.0 * root * t)) *
        0.02;
    const double bass = std::sin(TWO_PI * root * t) * 0.055 * (0.7 + 0.3 * std::sin(TWO_PI * 0.95 * t));
    return pad + bass;
}

// The melody's note with its octave, before the envelope, in absolute time.
double voice(double t, double note) { return std::sin(TWO_PI * note * t) + 0.22 * std::sin(TWO_PI * 2.0 * note * t); }

TEST(Music, EveryNoteStartsAtFullStrengthOnItsOwnPitchInAbsoluteTime) {
    // Two whole turns of the 4.16 s phrase and some more, so that both the melody's and the
    // roots' wrap-around are crossed.
    for (int64_t k = 0; k < 40; ++k) {
        const int64_t index = k * 5733;  // 0.26 s a note
        const double t = static_cast<double>(index) / RATE;
        const double note = Synthesiser::MELODY[static_cast<size_t>(k % 16)];
        const double root = Synthesiser::ROOTS[static_cast<size_t>((k / 4) % 4)];
        EXPECT_NEAR(Synthesiser::music_sample(index), voice(t, note) * 0.075 + accompaniment(t, root), 1e-12)
            << "note " << k;
    }
}

TEST(Music, TheEnvelopeFallsInAStraightLineAndIsSilentForTheNotesLastFiftiethOfASecond) {
    for (int64_t k : {0, 1, 5, 15, 16, 63}) {
        const int64_t start = k * 5733;
        const double note = Synthesiser::MELODY[static_cast<size_t>(k % 16)];
        const double root = Synthesiser::ROOTS[static_cast<size_t>((k / 4) % 4)];
        // Halfway down: 0.12 s into the note, half of 0.075.
        const int64_t half = start + 2646;
        const double th = static_cast<double>(half) / RATE;
        EXPECT_NEAR(Synthesiser::music_sample(half), voice(th, note) * 0.0375 + accompaniment(th, root), 1e-12);
        // From 0.24 s (frame 5292 of the note) to its end only the accompaniment sounds.
        for (int64_t i = start + 5292; i < start + 5733; ++i) {
            const double t = static_cast<double>(i) / RATE;
            ASSERT_NEAR(Synthesiser::music_sample(i), accompaniment(t, root), 1e-15) << "frame " << i;
        }
        // Just before, the melody still sounds a little.
        const int64_t before = start + 5291;
        const double tb = static_cast<double>(before) / RATE;
        EXPECT_NEAR(Synthesiser::music_sample(before) - accompaniment(tb, root), voice(tb, note) * 0.075 / 5292.0,
                    1e-12);
    }
}

TEST(Music, TheRootsChangeEveryFourNotesAndThePhraseComesRoundAfterFourPointOneSixSeconds) {
    const int64_t phrase = 16 * 5733;  // 4.16 s
    EXPECT_EQ(phrase, 4 * 22932);
    for (int64_t turn : {1, 7, 1000}) {
        for (int64_t k = 0; k < 16; ++k) {
            const int64_t index = turn * phrase + k * 5733 + 5500;  // inside the silent tail
            const double t = static_cast<double>(index) / RATE;
            const double root = Synthesiser::ROOTS[static_cast<size_t>(k / 4)];
            ASSERT_NEAR(Synthesiser::music_sample(index), accompaniment(t, root), 1e-12) << turn << "/" << k;
        }
    }
}

TEST(Music, StaysWithinItsLevelsAfterHoursOfPlay) {
    // Ten hours in, the absolute time still places every note where it belongs.
    const int64_t index = 10LL * 3600 * 22050 / 5733 * 5733;
    const double t = static_cast<double>(index) / RATE;
    const int64_t k = index / 5733;
    const double note = Synthesiser::MELODY[static_cast<size_t>(k % 16)];
    const double root = Synthesiser::ROOTS[static_cast<size_t>((k / 4) % 4)];
    EXPECT_NEAR(Synthesiser::music_sample(index), voice(t, note) * 0.075 + accompaniment(t, root), 1e-9);
    double peak = 0.0;
    for (int64_t i = 0; i < 91728; ++i) peak = std::max(peak, std::abs(Synthesiser::music_sample(index + i)));
    EXPECT_GT(peak, 0.1);
    EXPECT_LT(peak, 0.075 * 1.22 + 0.06 + 0.055 + 1e-9);
}

TEST(Music, FramesInPiecesAreTheSameStreamWithTheSameSampleLeftAndRight) {
    std::vector<float> whole;
    Synthesiser::append_music(1000, 9000, whole);
    std::vector<float> pieces;
    Synthesiser::append_music(1000, 1, pieces);
    Synthesiser::append_music(1001, 4732, pieces);
    Synthesiser::append_music(5733, 4267, pieces);
    ASSERT_EQ(whole.size(), 18000u);
    EXPECT_EQ(pieces, whole);
    for (size_t i = 0; i < 9000; ++i) {
        ASSERT_EQ(whole[2 * i], whole[2 * i + 1]);
        ASSERT_EQ(whole[2 * i], static_cast<float>(Synthesiser::music_sample(1000 + static_cast<int64_t>(i))));
    }
}

TEST(Chime, ChangesFrom660To880HzAtTwelveHundredthsOfASecondWithoutAGap) {
    const auto expected = [](int64_t n, double frequency) {
        const double t = static_cast<double>(n) / 44100.0;
        return std::sin(TWO_PI * frequency * t) * std::max(0.0, 1.0 - t / 0.25) * 0.2;
    };
    for (int64_t n : {1, 100, 2000, 5290, 5291}) EXPECT_NEAR(Synthesiser::chime_sample(n), expected(n, 660.0), 1e-12);
    for (int64_t n : {5292, 5293, 8000, 11024}) EXPECT_NEAR(Synthesiser::chime_sample(n), expected(n, 880.0), 1e-12);
    // Around the change the tone goes on at its envelope's strength: no stretch of silence.
    for (int64_t from = 5292 - 120; from < 5292 + 120; from += 20) {
        double peak = 0.0;
        for (int64_t n = from; n < from + 60; ++n) peak = std::max(peak, std::abs(Synthesiser::chime_sample(n)));
        EXPECT_GT(peak, 0.09) << from;
    }
    const std::vector<float> chime = Synthesiser::chime();
    ASSERT_EQ(chime.size(), 2u * 11025u);
    EXPECT_FLOAT_EQ(chime[2 * 5292], static_cast<float>(expected(5292, 880.0)));
    EXPECT_EQ(chime[2 * 5292], chime[2 * 5292 + 1]);
    EXPECT_EQ(Synthesiser::chime_sample(11025), 0.0);
}

TEST(Tap, SelectingIs520HzAndDeselecting360HzEachForATwentiethOfASecond) {
    struct Case {
        bool selected;
        double frequency;
    };
    for (const Case c : {Case{true, 520.0}, Case{false, 360.0}}) {
        const std::vector<float> tone = Synthesiser::tap(c.selected);
        ASSERT_EQ(tone.size(), 2u * 2205u);  // 0.05 s
        // Rising zero crossings: one a cycle, 26 or 18 in 0.05 s.
        int rising = 0;
        for (size_t i = 1; i < 2205; ++i) rising += (tone[2 * (i - 1)] < 0.0f && tone[2 * i] >= 0.0f) ? 1 : 0;
        EXPECT_NEAR(rising, c.frequency * 0.05, 1.0) << c.frequency;
        for (int64_t n : {0, 1, 441, 1500, 2204}) {
            const double t = static_cast<double>(n) / 44100.0;
            EXPECT_NEAR(Synthesiser::tap_sample(n, c.selected),
                        std::sin(TWO_PI * c.frequency * t) * std::max(0.0, 1.0 - t / 0.05) * 0.12, 1e-12);
        }
        EXPECT_EQ(Synthesiser::tap_sample(2205, c.selected), 0.0);
    }
}

}  // namespace
}  // namespace glimdrop
