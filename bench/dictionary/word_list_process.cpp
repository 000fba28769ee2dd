// One fresh process that loads the packaged word list once, as the game does at start-up, and
// exits: the cold cost (page faults, first touches of every buffer) that a loop of loads in one
// process hides. "service" loads it with the game's DictionaryService, "naive" with the loader
// one would write first, "none" loads nothing (the bare cost of a process). Prints the load's
// own time in nanoseconds and the number of words.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

#include "dictionary/dictionary_service.h"
#include "naive_dictionary.h"

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "service") != 0 && std::strcmp(argv[1], "naive") != 0 &&
                      std::strcmp(argv[1], "none") != 0)) {
        std::fprintf(stderr, "usage: word_list_process service|naive|none WORD_LIST\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    std::size_t words = 0;
    if (std::strcmp(argv[1], "service") == 0) {
        // The service's console line goes nowhere: only the figures are printed.
        std::ostringstream sink;
        std::streambuf* console = std::cout.rdbuf(sink.rdbuf());
        glimdrop::DictionaryService dictionary(argv[2]);
        const bool loaded = dictionary.load_dictionary();
        std::cout.rdbuf(console);
        if (!loaded) return 1;
        words = dictionary.valid_words.size();
    } else if (std::strcmp(argv[1], "naive") == 0) {
        NaiveDictionary dictionary;
        dictionary.load(argv[2]);
        words = dictionary.valid_words.size();
    }
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    std::printf("%lld %zu\n", static_cast<long long>(ns.count()), words);
    return 0;
}
