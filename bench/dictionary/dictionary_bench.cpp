/*
 * Times the word list's loading, by the naive loader and by the game's service, and then the
 * service's lookups and random samples. The load benchmarks build a new dictionary in every
 * iteration, while the query benchmarks share one that is loaded on first use and only read
 * afterwards. Console output is diverted around the service's loads, so the report stays readable.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "dictionary/dictionary_service.h"
#include "naive_dictionary.h"

namespace {

const std::string LIST = std::string(GLIMDROP_SOURCE_ASSETS) + "/dictionaries/en_gb_game.txt";

// The service's console line would flood the report; send it nowhere while timing.
class QuietConsole {
public:
    QuietConsole() : saved_(std::cout.rdbuf(sink_.rdbuf())) {}
    ~QuietConsole() { std::cout.rdbuf(saved_); }

private:
    // Declared before saved_ because members are built in this order: the constructor hands
    // sink_'s buffer to std::cout while initialising saved_.
    std::ostringstream sink_;
    std::streambuf* saved_;
};

void BM_NaiveLoad(benchmark::State& state) {
    for (auto _ : state) {
        NaiveDictionary dictionary;
        dictionary.load(LIST);
        benchmark::DoNotOptimize(dictionary.valid_words.size());
    }
}
BENCHMARK(BM_NaiveLoad)->Unit(benchmark::kMillisecond);

void BM_LoadDictionary(benchmark::State& state) {
    QuietConsole quiet;
    std::size_t words = 0;
    for (auto _ : state) {
        glimdrop::DictionaryService dictionary(LIST);
        if (!dictionary.load_dictionary()) state.SkipWithError("word list missing");
        words = dictionary.valid_words.size();
        benchmark::DoNotOptimize(words);
    }
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);

// Loads once, at the first call, so whichever query benchmark runs first pays for it before its
// timed loop begins. The console is restored when the lambda returns.
const glimdrop::DictionaryService& loaded() {
    static const glimdrop::DictionaryService dictionary = [] {
        QuietConsole quiet;
        glimdrop::DictionaryService service(LIST);
        service.load_dictionary();
        return service;
    }();
    return dictionary;
}

void BM_IsValidWord(benchmark::State& state) {
    const auto& dictionary = loaded();
    // Half words of the list (in the case a board gives them), half near misses.
    std::vector<std::string> queries;
    // Each step adds two queries, so 2000 are reached after 1000 words, spread over the first
    // 17,000 or so pool entries; a smaller pool gives fewer.
    for (std::size_t i = 0; i < dictionary.long_word_pool.size() && queries.size() < 2000; i += 17) {
        std::string word = dictionary.long_word_pool[i];
        // Copied before the upper-casing, so "garden" yields "GARDEN" and "gardenq".
        std::string miss = word + "q";
        for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        queries.push_back(word);
        queries.push_back(miss);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dictionary.is_valid_word(queries[next]));
        next = next + 1 == queries.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_IsValidWord);

void BM_SampleFiveWords(benchmark::State& state) {
    const auto& dictionary = loaded();
    glimdrop::RandomGenerator rng;
    // A fixed seed makes every run draw the same sequence, so timings can be compared between
    // builds.
    rng.seed(20260101);
    for (auto _ : state) benchmark::DoNotOptimize(dictionary.sample_five_words(rng, state.range(0)));
}
BENCHMARK(BM_SampleFiveWords)->Arg(450)->Unit(benchmark::kMicrosecond);

void BM_SampleLongWords(benchmark::State& state) {
    const auto& dictionary = loaded();
    glimdrop::RandomGenerator rng;
    rng.seed(20260101);
    for (auto _ : state) benchmark::DoNotOptimize(dictionary.sample_long_words(rng, state.range(0)));
}
BENCHMARK(BM_SampleLongWords)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
