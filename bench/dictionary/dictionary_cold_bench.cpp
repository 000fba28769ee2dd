// The word list's real start-up cost: each iteration starts a fresh process that loads the
// packaged list once and exits (word_list_process), for the game's loader and for the naive
// one, beside a process that loads nothing. process_ms is the whole process from exec to exit;
// load_ms is the load alone, as timed inside that process.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

extern char** environ;

namespace {

const std::string LIST = std::string(GLIMDROP_SOURCE_ASSETS) + "/dictionaries/en_gb_game.txt";

struct Run {
    bool ok = false;
    double process_ms = 0;
    double load_ms = 0;
    long long words = 0;
};

// Runs the helper once in the given mode and returns ok false if it cannot start, exits with an
// error or prints anything but two leading numbers.
Run run_once(const char* mode) {
    Run run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string program = WORD_LIST_PROCESS;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(mode), const_cast<char*>(LIST.c_str()),
                    nullptr};
    // Taken after the pipe and file actions are ready, so their setup is not counted.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The read loop ends at end-of-file, which cannot come while this process still holds the
    // write end.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    // Zero-filled, and the loop reads at most 127 bytes, so sscanf always finds a terminator.
    char text[128] = {};
    size_t got = 0;
    ssize_t n = 0;
    while (got + 1 < sizeof text && (n = read(out[0], text + got, sizeof text - 1 - got)) > 0) got += size_t(n);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Measured after waitpid, so the helper's exit and the release of its memory are included.
    run.process_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    long long ns = 0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::sscanf(text, "%lld %lld", &ns, &run.words) == 2;
    // The helper reports nanoseconds: 2500000 becomes 2.5 ms.
    run.load_ms = double(ns) / 1e6;
    return run;
}

// Reports means over the iterations, unlike a median, so one slow process shifts them. A failed
// run returns before any counter is set, and words is simply the last run's count.
void cold_load(benchmark::State& state, const char* mode) {
    double load = 0, process = 0;
    long long words = 0;
    for (auto _ : state) {
        const Run run = run_once(mode);
        if (!run.ok) {
            state.SkipWithError("word_list_process failed");
            return;
        }
        load += run.load_ms;
        process += run.process_ms;
        words = run.words;
    }
    state.counters["load_ms"] = load / double(state.iterations());
    state.counters["process_ms"] = process / double(state.iterations());
    state.counters["words"] = double(words);
}

// The baseline: this mode still prints a time and a count of 0, so it passes the same checks, and
// its process_ms can be subtracted from the other two.
void BM_ColdProcessNothing(benchmark::State& state) { cold_load(state, "none"); }
void BM_ColdLoadNaive(benchmark::State& state) { cold_load(state, "naive"); }
void BM_ColdLoadDictionary(benchmark::State& state) { cold_load(state, "service"); }

}  // namespace

// All three use the same fixed count, so their means rest on equally many processes. Real time is
// used because the child's CPU time would not be counted here.
BENCHMARK(BM_ColdProcessNothing)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ColdLoadNaive)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ColdLoadDictionary)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();
