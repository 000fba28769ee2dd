// Verifications a second on one core: a 3-minute Daily Challenge played by the tests' player,
// its log checked whole by the server's verifier (read, replayed, compared), again and again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "network/base64.h"
#include "network/leaderboard_protocol.h"
#include "replay/run_log_writer.h"
#include "replay_verifier.h"
#include "run_maker.h"

namespace {

using namespace glimdrop;

// With GLIMDROP_BENCH_BODY=FILE set, first writes the POST body of a 3-minute daily of today
// (UTC) with its log, its player id "PLAYERIDPLAYERID" for wrk to replace
// (bench/server/post_verified.lua).
void write_body() {
    const char* file = std::getenv("GLIMDROP_BENCH_BODY");
    if (file == nullptr) return;
    const int64_t today =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() /
        86400;
    testing::RunMaker maker;
    const RunLog log = maker.daily(today, 7);
    ScorePayload payload{
        "PLAYERIDPLAYERID",        "Bench",     log.result.score, log.result.words, log.result.duration_seconds,
        log.result.featured_found, std::nullopt};
    payload.replay = Base64::encode(RunLogWriter::encode(log));
    std::ofstream(file) << LeaderboardProtocol::score_body(payload);
}

void BM_VerifyDaily(benchmark::State& state) {
    static const bool written = (write_body(), true);
    (void)written;
    const int64_t day = 20454;
    testing::RunMaker maker;
    const RunLog log = maker.daily(day, 7);
    const std::string bytes = RunLogWriter::encode(log);
    ReplayVerifier verifier(testing::packaged_word_list(), std::chrono::milliseconds(60000));
    const ScoreClaim claim{
        true, day, log.result.score, log.result.words, log.result.duration_seconds, log.result.featured_found};
    for (auto _ : state) {
        const ReplayVerifier::Verdict verdict = verifier.verify(claim, bytes);
        if (!verdict.verified) state.SkipWithError(verdict.error.c_str());
        benchmark::DoNotOptimize(verdict);
    }
    state.counters["log_bytes"] = static_cast<double>(bytes.size());
    state.counters["frames"] = static_cast<double>(log.deltas.size());
    state.counters["words"] = static_cast<double>(log.result.words);
}
BENCHMARK(BM_VerifyDaily)->Unit(benchmark::kMillisecond);

}  // namespace
