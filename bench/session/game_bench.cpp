// The word spark's search on a full board with the packaged word list (it may run at every
// new tile while a spark is owed), and how fast the headless game plays.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "base/clock.h"
#include "session/game_manager.h"
#include "board_words.h"
#include "soak_bot.h"
#include "run/word_spark_search.h"

namespace glimdrop {
namespace {

const std::string WORD_LIST = std::string(GLIMDROP_SOURCE_ASSETS) + "/dictionaries/en_gb_game.txt";

std::filesystem::path scratch_folder() {
    std::random_device entropy;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    const auto folder = base / ("glimdrop-bench-" + std::to_string(entropy()));
    std::filesystem::create_directories(folder);
    return folder;
}

// A controller with the packaged list and a full board dealt by the letter supply.
struct FullBoard {
    ManualClock clock;
    GameManager gm{"", WORD_LIST, &clock};
    explicit FullBoard(bool no_word) {
        std::fflush(stdout);
        gm.run().load_dictionary();
        gm.run().set_normal_run_seed(4242);
        gm.saves.complete_tutorial();
        gm.start_run();
        gm.run().arrange([&](RunSetup& s) {
            s.board = BoardManager();
            // The run's own supply: its queue and its random source.
            LetterSupply supply(s.letter_queue, s.random, gm.run().dictionary(), "");
            for (int64_t i = 0; i < 60; ++i) {
                const std::string letter = no_word ? std::string(1, "BCDFGHJKLMNPRSTVWXZ"[i % 19]) : supply.next(s.board);
                s.board.place(letter, i % 6);
            }
        });
    }
};

// The whole search: 450 distinct five-letter words drawn, then matched against the board.
void BM_WordSparkSearch_FullBoard(benchmark::State& state) {
    FullBoard board(state.range(0) != 0);
    // The run's random source goes on from search to search, as the run's own would.
    RandomGenerator rng = board.gm.run().random().rng;
    const DictionaryService& words = board.gm.run().dictionary();
    size_t found = 0;
    for (auto _ : state) {
        found = WordSparkSearch::match(board.gm.run().board(), words.sample_five_words(rng, WordSparkSearch::CANDIDATES)).size();
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(state.range(0) ? "no word on the board: every candidate tried" : "dealt letters");
}
BENCHMARK(BM_WordSparkSearch_FullBoard)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The matching alone, for a fixed sample (the rest is the sampling's share).
void BM_WordSparkMatch_FullBoard(benchmark::State& state) {
    FullBoard board(state.range(0) != 0);
    RandomGenerator rng = board.gm.run().random().rng;
    const std::vector<std::string> sample = board.gm.run().dictionary().sample_five_words(rng, 450);
    for (auto _ : state) benchmark::DoNotOptimize(WordSparkSearch::match(board.gm.run().board(), sample).size());
}
BENCHMARK(BM_WordSparkMatch_FullBoard)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The bot plays runs on a fresh save in `folder`, one run an iteration; the game seconds played.
double play_bot_runs(benchmark::State& state, const std::filesystem::path& folder) {
    ManualClock clock;
    clock.msec = 1'000'000;
    clock.unix_seconds = 19877.0 * 86400.0 + 36000.0;
    GameManager gm((folder / "save.json").string(), WORD_LIST, &clock);
    std::fflush(stdout);
    gm.run().load_dictionary();
    gm.saves.load_data();
    const std::vector<std::string> words = testing::spellable_words(gm.run().dictionary());
    testing::SoakBot bot(gm, clock, 7, words);
    double game_seconds = 0.0;
    for (auto _ : state) {
        const int64_t frames = bot.totals.frames;
        if (!bot.play_run()) state.SkipWithError(bot.failure.c_str());
        game_seconds += static_cast<double>(bot.totals.frames - frames) / 60.0;
    }
    return game_seconds;
}

// The soak's bot at play, 60 frames a game second: game seconds per wall second.
void BM_BotPlay(benchmark::State& state) {
    const std::filesystem::path folder = scratch_folder();
    const double game_seconds = play_bot_runs(state, folder);
    state.counters["game_seconds"] = game_seconds;
    state.counters["game_seconds_per_second"] = benchmark::Counter(game_seconds, benchmark::Counter::kIsRate);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_BotPlay)->Iterations(60)->Unit(benchmark::kMillisecond);

// The same play with the save file on the ordinary temporary folder's disk.
void BM_BotPlay_DiskSave(benchmark::State& state) {
    std::random_device entropy;
    const auto folder = std::filesystem::temp_directory_path() / ("glimdrop-bench-disk-" + std::to_string(entropy()));
    std::filesystem::create_directories(folder);
    const double game_seconds = play_bot_runs(state, folder);
    state.counters["game_seconds_per_second"] = benchmark::Counter(game_seconds, benchmark::Counter::kIsRate);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_BotPlay_DiskSave)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glimdrop
