#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dictionary/dictionary_service.h"
#include "run/board_manager.h"
#include "run/random_service.h"

namespace glimdrop {

// The supply of letters to a run: the queue of letters waiting to fall, filled in batches with
// the letters of real long words and weighted filler, and kept in balance between vowels and
// consonants by the board's counts. Every draw it makes comes from the run's random source, in
// the order given below, so a Daily Challenge deals the same letters everywhere.
//
// It works on the run's own queue (the run state's `letter_queue`) and holds nothing itself:
// the run makes one where it needs it.
class LetterSupply {
public:
    static constexpr int64_t OPPORTUNITY_WORDS_PER_BATCH = 5;
    static constexpr int64_t FILLER_LETTERS_PER_BATCH = 20;
    static const std::array<const char*, 5> VOWELS;
    static const std::array<const char*, 21> CONSONANTS;

    // `featured_word`: the day's featured word, whose letters join every batch ("" for none).
    LetterSupply(std::vector<std::string>& queue, RandomService& random, const DictionaryService& dictionary,
                 std::string featured_word);

    // The next tile's letter for `board`: a vowel when vowels are short, a consonant when they
    // are plenty, else the queue's last letter; refills an empty queue first.
    std::string next(const BoardManager& board);
    // One batch: the letters of five long words (one pick), the featured word's, twenty filler
    // letters (one real each), then a shuffle.
    void refill();
    // Appends the letters of `word`, upper case, in order.
    void append_word(const std::string& word);
    // Fisher-Yates from the last index down to 1, one integer draw each.
    void shuffle();
    // The last queued letter of the wanted class, taken out; without one, a uniformly drawn one
    // (one integer draw) and the queue left as it was.
    std::string take(bool want_vowel);
    // The letter as a tile carries it: trimmed, upper case, Q as "QU"; blank gets a filler
    // letter (one real).
    std::string tile_form(const std::string& letter);

    struct Counts {
        int64_t vowels = 0;
        int64_t consonants = 0;
    };
    static Counts counts(const BoardManager& board);

private:
    std::vector<std::string>& queue_;
    RandomService& random_;
    const DictionaryService& dictionary_;
    std::string featured_word_;
};

// A, E, I, O and U; the "QU" tile counts as a consonant.
bool is_vowel(const std::string& letter);

}  // namespace glimdrop
