// What the sound costs the frame loop's thread: one second of music (22050 frames, as the
// controller tops it up over about 60 frames), one chime and one tap tone, each computed whole.
// A second of music in under 10 ms is under 1 % of one core.

#include <benchmark/benchmark.h>

#include <vector>

#include "session/synthesiser.h"

namespace glimdrop {
namespace {

void BM_MusicOneSecond(benchmark::State& state) {
    std::vector<float> frames;
    int64_t index = 0;
    for (auto _ : state) {
        frames.clear();
        Synthesiser::append_music(index, Synthesiser::MUSIC_RATE, frames);
        index += Synthesiser::MUSIC_RATE;
        benchmark::DoNotOptimize(frames.data());
    }
}
BENCHMARK(BM_MusicOneSecond)->Unit(benchmark::kMillisecond);

// One frame's top-up at 60 frames a second: 1/60 of a second of music.
void BM_MusicOneFrame(benchmark::State& state) {
    std::vector<float> frames;
    int64_t index = 0;
    for (auto _ : state) {
        frames.clear();
        Synthesiser::append_music(index, 368, frames);
        index += 368;
        benchmark::DoNotOptimize(frames.data());
    }
}
BENCHMARK(BM_MusicOneFrame)->Unit(benchmark::kMicrosecond);

void BM_Chime(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<float> chime = Synthesiser::chime();
        benchmark::DoNotOptimize(chime.data());
    }
}
BENCHMARK(BM_Chime)->Unit(benchmark::kMicrosecond);

void BM_Tap(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<float> tap = Synthesiser::tap(true);
        benchmark::DoNotOptimize(tap.data());
    }
}
BENCHMARK(BM_Tap)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glimdrop
