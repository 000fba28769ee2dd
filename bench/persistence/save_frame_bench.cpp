// The frames of a word's resolution while every flush to the disk takes 30 ms (the slow-sync
// shim is preloaded: the program starts itself again with it when it is not there yet). One
// accepted word makes three record writes at once and another about half a second later;
// with the writer thread no frame waits on them, without it a frame waits for every sync.
//
// One iteration is one word: the frame with its taps and its submission, then 1.5 s of frames
// at 60 a second, each timed on its own. Reported: the longest frame and the frames over 16.7 ms.
//   save_frame_bench --benchmark_filter=WordResolution
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "base/clock.h"
#include "session/game_manager.h"

namespace glimdrop {
namespace {

const std::string WORD_LIST = std::string(GLIMDROP_SOURCE_ASSETS) + "/dictionaries/en_gb_game.txt";
constexpr double FRAME = 1.0 / 60.0;
constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;

// Starts the program again with the shim preloaded, before Google Benchmark reads its options.
const bool shim_loaded = [] {
    const char* preload = std::getenv("LD_PRELOAD");
    if (preload != nullptr && std::strstr(preload, SLOW_SYNC_SHIM) != nullptr) return true;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> words;
    for (std::string word; std::getline(in, word, '\0');) words.push_back(word);
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::setenv("LD_PRELOAD", SLOW_SYNC_SHIM, 1);
    ::execv("/proc/self/exe", argv.data());
    return false;  // exec failed: run without the shim, and say so in the label
}();

std::filesystem::path make_temp_dir() {
    const char* base = std::getenv("GLIMDROP_BENCH_DIR");
    std::string pattern =
        ((base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / "glimdrop-frame-bench-XXXXXX")
            .string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

double millis_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_WordResolution_SlowDisk(benchmark::State& state) {
    const bool threaded = state.range(0) != 0;
    const auto dir = make_temp_dir();
    {
        ManualClock clock;
        clock.msec = 1'000'000;
        clock.unix_seconds = 19877.0 * 86400.0 + 43200.0;
        GameManager gm((dir / "save.json").string(), WORD_LIST, &clock);
        gm.run().load_dictionary();
        gm.saves.load_data();
        gm.saves.complete_tutorial();
        if (threaded) gm.saves.use_writer_thread();

        double worst = 0.0;
        int64_t over_budget = 0;
        int64_t frames = 0;
        int64_t words = 0;
        for (auto _ : state) {
            state.PauseTiming();
            gm.start_run();
            gm.run().arrange([&](RunSetup& s) {
                s.board = BoardManager();
                s.letter_queue.clear();
            });
            std::vector<TileRef> tiles;
            const char* letters[] = {"G", "A", "R", "D", "E", "N"};
            for (int64_t i = 0; i < 6; ++i) tiles.push_back(gm.run().place_tile(letters[i], i));
            gm.saves.flush();
            state.ResumeTiming();

            // The frame in which the player taps the letters and submits the word.
            auto start = std::chrono::steady_clock::now();
            for (const TileRef& tile : tiles) gm.run().apply(run_input::Tap{tile->tile_id});
            gm.run().apply(run_input::Submit{});
            clock.advance(FRAME);
            gm.frame_update(FRAME);
            std::vector<double> times{millis_since(start)};
            for (int i = 0; i < 90; ++i) {
                start = std::chrono::steady_clock::now();
                clock.advance(FRAME);
                gm.frame_update(FRAME);
                times.push_back(millis_since(start));
            }
            words += gm.run().words_made() > 0 ? 1 : 0;
            for (const double t : times) {
                worst = std::max(worst, t);
                over_budget += t > FRAME_BUDGET_MS ? 1 : 0;
            }
            frames += static_cast<int64_t>(times.size());
            state.PauseTiming();
            gm.saves.flush();
            state.ResumeTiming();
        }
        state.counters["worst_frame_ms"] = worst;
        state.counters["frames_over_16.7ms"] = static_cast<double>(over_budget);
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["words_accepted"] = static_cast<double>(words);
        state.SetLabel(std::string(threaded ? "writer thread" : "writes on the frame thread") +
                       (shim_loaded ? ", every sync 30 ms" : ", SHIM NOT LOADED"));
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_WordResolution_SlowDisk)->Arg(1)->Arg(0)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glimdrop
