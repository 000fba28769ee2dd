// The run log's costs: the size of a 3-minute Daily Challenge's log and of a 30-minute normal
// run's (goals: 16 KiB and 128 KiB), the replay of a 3-minute daily on one core (goal: 20 ms),
// and the recording's cost per frame. Run it pinned to one core (taskset -c 1).
//
// The logs' inputs are the golden logs' own (the normal run's repeated to 30 minutes); their
// deltas come from three frame clocks: a steady one (every delta alike), one drawn from the
// deltas the window's frame loop measured on a busy machine (a 16 ms precise timer: most
// frames 16 050 to 16 150 us, one in ten 3 to 4 ms early or late), and the soak bot's uneven
// one (16 667 us, give or take 1 ms, evenly: far rougher than any real frame loop).
#include <benchmark/benchmark.h>

#include <iostream>
#include <random>

#include "replay/run_log_reader.h"
#include "replay/run_log_writer.h"
#include "replay/run_recorder.h"
#include "replay/run_replayer.h"

using namespace glimdrop;

namespace {

const std::string GOLDEN = std::string(GLIMDROP_SOURCE_DIR) + "/tests/replay/golden/";

RunLog golden(const char* name) {
    RunLogReader::Reading reading = RunLogReader::read_file(GOLDEN + name + ".gdrl");
    if (!reading.log) std::abort();
    return *reading.log;
}

enum class Clock { STEADY, MEASURED, BOT };

uint32_t next_delta(Clock clock, std::mt19937& rng) {
    switch (clock) {
        case Clock::STEADY:
            return 16667;
        case Clock::MEASURED: {
            const uint32_t roll = rng() % 100;
            if (roll < 5) return 12050 + rng() % 100;
            if (roll < 10) return 15050 + rng() % 100;
            if (roll < 97) return 16050 + rng() % 100;
            return 16300 + rng() % 3700;
        }
        case Clock::BOT:
            return 16667 + rng() % 2001 - 1000;
    }
    return 16667;
}

// `log`'s inputs over `frames` frames (repeated as often as it takes), with `clock`'s deltas.
RunLog stretched(const RunLog& log, size_t frames, Clock clock) {
    RunLog out = log;
    out.deltas.clear();
    out.inputs.clear();
    std::mt19937 rng(11);
    for (size_t i = 0; i < frames; ++i) out.deltas.push_back(next_delta(clock, rng));
    for (size_t offset = 0; offset < frames; offset += log.deltas.size()) {
        for (LoggedInput input : log.inputs) {
            input.frame += static_cast<uint32_t>(offset);
            if (input.frame <= frames) out.inputs.push_back(input);
        }
    }
    return out;
}

void log_size(benchmark::State& state, const char* name, size_t frames) {
    const RunLog log = stretched(golden(name), frames, static_cast<Clock>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = RunLogWriter::encode(log);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["KiB"] = static_cast<double>(bytes) / 1024.0;
    state.counters["body_KiB"] = static_cast<double>(RunLogWriter::body(log).size()) / 1024.0;
    state.counters["frames"] = static_cast<double>(log.deltas.size());
    state.counters["inputs"] = static_cast<double>(log.inputs.size());
}

// A Daily Challenge of 180 s at 60 frames a second (the golden daily's inputs).
void BM_LogSize_Daily3Min(benchmark::State& state) { log_size(state, "daily_every_power", 180 * 60); }
BENCHMARK(BM_LogSize_Daily3Min)->ArgName("clock")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A normal run of 30 minutes (the golden normal run's inputs, repeated).
void BM_LogSize_Normal30Min(benchmark::State& state) { log_size(state, "normal_flush_sparks", 1800 * 60); }
BENCHMARK(BM_LogSize_Normal30Min)->ArgName("clock")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The golden daily replayed whole (read from its bytes, started, every frame and input), the
// word list loaded once before.
void BM_ReplayDaily(benchmark::State& state) {
    // The word list's count line goes to stderr, away from the table.
    auto* previous = std::cout.rdbuf(std::cerr.rdbuf());
    RunReplayer replayer(std::string(GLIMDROP_SOURCE_ASSETS) + "/dictionaries/en_gb_game.txt");
    std::cout.rdbuf(previous);
    const std::string file = RunLogWriter::encode(golden("daily_every_power"));
    for (auto _ : state) {
        const RunLogReader::Reading reading = RunLogReader::read(file);
        const RunReplayer::Outcome outcome = replayer.replay(*reading.log);
        if (outcome.status != RunReplayer::Outcome::Status::MATCHES) state.SkipWithError("the golden daily differs");
    }
    state.counters["frames"] = static_cast<double>(golden("daily_every_power").deltas.size());
}
BENCHMARK(BM_ReplayDaily)->Unit(benchmark::kMillisecond);

// What recording adds to a frame: one delta stored, and an input every 30 frames or so, over a
// 30-minute run (the buffers' doublings included), then the run's end (the copy handed on).
void BM_RecordFrame(benchmark::State& state) {
    RunRecorder recorder;
    RunLogHeader header;
    int64_t frames = 0;
    for (auto _ : state) {
        recorder.begin(header);
        for (uint32_t i = 0; i < 108000; ++i) {
            recorder.frame(16667 + (i & 63));
            if ((i % 29) == 0) recorder.input(LoggedInput::Kind::TAP, i & 255);
        }
        benchmark::DoNotOptimize(recorder.finish(RunLogResult{}));
        frames += 108000;
    }
    // Seconds a frame (printed with its SI prefix: 2.1n is 2.1 ns).
    state.counters["s_per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecordFrame)->Unit(benchmark::kMillisecond);

}  // namespace
