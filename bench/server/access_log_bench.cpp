// What the access log costs a request, to a file as under systemd's journal or a redirect:
// one write(2) a line as the server used to, against the lines gathered and written once a
// second. Several threads log at once, as the server's connection threads do.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "access_log.h"

namespace {

int open_sink() {
    char path[] = "/tmp/glimdrop-access-log-bench-XXXXXX";
    const int fd = ::mkstemp(path);
    ::unlink(path);
    return fd;
}

const std::string TARGET = "/glimdrop-leaderboard/daily/20817";

// As the server logged before: the line made, then one write a line under a lock.
void BM_LineWrittenAtOnce(benchmark::State& state) {
    static int fd = -1;
    static std::mutex mutex;
    if (state.thread_index() == 0) fd = open_sink();
    for (auto _ : state) {
        const std::string text = glimdrop::AccessLog::line("127.0.0.1", "GET", TARGET, 11, 200, 64, std::time(nullptr));
        std::lock_guard lock(mutex);
        benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
    }
    if (state.thread_index() == 0) ::close(fd);
}
BENCHMARK(BM_LineWrittenAtOnce)->Threads(1)->Threads(4)->UseRealTime();

void BM_LineGathered(benchmark::State& state) {
    static int fd = -1;
    static glimdrop::AccessLog* log = nullptr;
    if (state.thread_index() == 0) {
        fd = open_sink();
        log = new glimdrop::AccessLog(true, fd);
    }
    for (auto _ : state) log->write("127.0.0.1", "GET", TARGET, 11, 200, 64);
    if (state.thread_index() == 0) {
        delete log;
        ::close(fd);
    }
}
BENCHMARK(BM_LineGathered)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
