// How long one record write takes with the full durability sequence (temporary file, flush to
// disk, rename, directory flush), for a record as large as it gets: ten top-ten entries and a
// full year of daily history. One accepted word writes three to six times on the frame's
// thread, so the median has to stay well under 2 ms.
//
// Each repetition times one write; the median and p99 are over those single writes.
//   save_write_bench --benchmark_filter=Write
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/compact_json_writer.h"
#include "persistence/save_manager.h"

namespace glimdrop {
namespace {

constexpr int REPETITIONS = 2000;

std::filesystem::path make_temp_dir() {
    const char* base = std::getenv("GLIMDROP_BENCH_DIR");
    std::string pattern =
        ((base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / "glimdrop-save-bench-XXXXXX")
            .string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern;
}

// One save file in a temporary folder, filled to its largest, shared by every repetition.
struct FullSave {
    FullSave() : dir(make_temp_dir()), saves(dir / SaveManager::SAVE_PATH) {
        saves.load_data();
        const char* words[] = {"GLIMMER", "QUARTZ", "JOKERS", "FLAME", "ZEPHYR",
                               "OXIDE",   "BRAVE",  "COMET",  "LYNX",  "QUIVER"};
        for (int i = 0; i < 10; ++i) {
            saves.record_game(1000 + i * 137, words[i], 300 + i, 1 + i % 4, 20 + i, 180 + i);
        }
        for (int day = 19000; day < 19000 + 365; ++day) {
            if (day % 3 == 0) {
                saves.record_daily_practice(day, 900 + day % 1000, "glimmer", day % 2 == 0);
            } else {
                saves.record_daily(day, 900 + day % 1500, day % 5 == 0 ? "GOLD" : "BRONZE", "comet", true);
            }
        }
    }
    ~FullSave() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir;
    SaveManager saves;
};

FullSave& full_save() {
    static FullSave save;
    return save;
}

double p99(const std::vector<double>& values) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const size_t index = std::min(sorted.size() - 1, (sorted.size() * 99 + 99) / 100 - 1);
    return sorted[index];
}

double max_of(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }

// One durable record write, through the operation the music button uses.
void BM_RecordWrite(benchmark::State& state) {
    auto& save = full_save();
    bool music = true;
    for (auto _ : state) {
        music = !music;
        save.saves.save_settings(music, true, true);
    }
    if (!save.saves.last_write_succeeded()) {
        state.SkipWithError("the record write failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(save.saves.save_file()));
}
BENCHMARK(BM_RecordWrite)
    ->Iterations(1)
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("p99", p99)
    ->ComputeStatistics("max", max_of);

// The same record serialised without touching the disk: what the write costs before I/O.
void BM_RecordSerialise(benchmark::State& state) {
    auto& save = full_save();
    std::string text;
    for (auto _ : state) {
        text.clear();
        CompactJsonWriter::append(save.saves.record(), text);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_RecordSerialise)->Unit(benchmark::kMicrosecond);

// The JSON library's own dump of it, for comparison.
void BM_RecordSerialiseWithLibrary(benchmark::State& state) {
    auto& save = full_save();
    for (auto _ : state) {
        auto text = save.saves.record().dump();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_RecordSerialiseWithLibrary)->Unit(benchmark::kMicrosecond);

// Start-up's read of the full record (no write: the file is current).
void BM_LoadFullRecord(benchmark::State& state) {
    auto& save = full_save();
    for (auto _ : state) {
        SaveManager fresh(save.saves.save_file());
        fresh.load_data();
        benchmark::DoNotOptimize(fresh.record());
    }
}
BENCHMARK(BM_LoadFullRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glimdrop
