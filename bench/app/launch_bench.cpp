// Launch to the first painted frame, as a player waits for it: each iteration starts the game
// as a fresh process (offscreen, in an empty data folder) with GLIMDROP_FIRST_FRAME_EXIT set, so
// that it prints a line when its window is first painted and closes. launch_ms runs from the
// exec to that line; in_process_ms is what the game counts from the top of main; on_frame_thread
// is how many pictures the frame thread had to decode itself.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Launch {
    bool ok = false;
    double launch_ms = 0;
    double in_process_ms = 0;
    long long on_frame_thread = 0;
};

// Pipe or spawn trouble returns early with ok false and zero figures; a game that exits badly or
// prints no usable line still gets launch_ms filled in, so test ok before using any figure.
Launch launch_once(const std::string& data_dir) {
    Launch launch;
    int out[2];
    if (pipe(out) != 0) return launch;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> env_text = {"QT_QPA_PLATFORM=offscreen", "GLIMDROP_FIRST_FRAME_EXIT=1",
                                         "GLIMDROP_DATA_DIR=" + data_dir, "GLIMDROP_LEADERBOARD_URL="};
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        // Inherited entries with these names are dropped, so a GLIMDROP_ setting in the caller's
        // shell never reaches the game or competes with the values above.
        const bool ours = entry.rfind("QT_QPA_PLATFORM=", 0) == 0 || entry.rfind("GLIMDROP_", 0) == 0;
        if (!ours) env_text.push_back(entry);
    }
    // The pointers refer to env_text's own strings, so they are taken after its last push_back: a
    // reallocation would leave them dangling.
    std::vector<char*> env;
    for (std::string& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    const std::string program = GLIMDROP_EXECUTABLE;
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    // If this process kept its write end open, the reads below would never reach end-of-file, even
    // after the game had gone.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return launch;
    }
    std::string text;
    char chunk[256];
    ssize_t n = 0;
    while ((n = read(out[0], chunk, sizeof chunk)) > 0) {
        text.append(chunk, size_t(n));
        // Text builds up across reads, so a line split into "first fra" and "me after" is still
        // found. Until the phrase arrives the inner find gives npos, and a search starting there
        // gives npos too, so reading goes on.
        if (text.find('\n', text.find("first frame")) != std::string::npos) break;
    }
    const auto seen = std::chrono::steady_clock::now();
    // The time is already taken, so closing down is not counted; draining keeps the game from
    // blocking on a full pipe before it exits.
    while (read(out[0], chunk, sizeof chunk) > 0) {}
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    launch.launch_ms = std::chrono::duration<double, std::milli>(seen - start).count();
    const auto at = text.find("first frame after ");
    // The npos test has to come before sscanf, which would otherwise start at a meaningless
    // offset.
    launch.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && at != std::string::npos &&
                std::sscanf(text.c_str() + at, "first frame after %lf ms, %lld", &launch.in_process_ms,
                            &launch.on_frame_thread) == 2;
    return launch;
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
    char folder[] = "/tmp/glimdrop-launch-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::vector<double> launch, in_process;
    long long on_frame_thread = 0;
    for (auto _ : state) {
        const Launch run = launch_once(folder);
        if (!run.ok) {
            state.SkipWithError("the game did not report its first frame");
            break;
        }
        launch.push_back(run.launch_ms);
        in_process.push_back(run.in_process_ms);
        on_frame_thread = std::max(on_frame_thread, run.on_frame_thread);
    }
    const std::string remove = std::string("rm -rf '") + folder + "'";
    if (std::system(remove.c_str()) != 0) state.SkipWithError("could not remove the temporary folder");
    if (launch.empty()) return;
    std::sort(launch.begin(), launch.end());
    std::sort(in_process.begin(), in_process.end());
    // The median: of 15 sorted runs, index 7 is the eighth. One slow launch shows in
    // launch_worst_ms without moving it.
    state.counters["launch_ms"] = launch[launch.size() / 2];
    state.counters["launch_worst_ms"] = launch.back();
    state.counters["in_process_ms"] = in_process[in_process.size() / 2];
    state.counters["on_frame_thread"] = double(on_frame_thread);
}

}  // namespace

// Real time is needed because the work happens in another process, whose CPU time is not counted
// here.
BENCHMARK(BM_LaunchToFirstFrame)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();
