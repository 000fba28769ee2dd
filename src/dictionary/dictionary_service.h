#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/word_set.h"
#include "base/random_generator.h"

namespace glimdrop {

// The game's word list: whether a word is valid, and the two pools from which a run draws
// real words (long words feed the letter queue, the Board Flush and the featured word;
// five-letter words are what the word spark looks for on the board).
class DictionaryService {
public:
    static constexpr int64_t MIN_WORD_LENGTH = 3;
    // Letters of the words a word spark looks for (the five-letter pool).
    static constexpr int64_t SPARK_WORD_LENGTH = 5;
    // The word list's version, kept in the save record.
    static constexpr const char VERSION[] = "en-GB-ESDB60-ise-v1";
    // Where the packaged list lives among the assets.
    static constexpr const char WORD_LIST_ASSET[] = "dictionaries/en_gb_game.txt";

    // Uses the packaged list, wherever the assets are found.
    DictionaryService();
    explicit DictionaryService(std::filesystem::path word_list);

    // Every loaded word, lower case, each once.
    WordSet valid_words;
    // Every loaded word of 6 to 8 characters, in file order, repeats included.
    std::vector<std::string> long_word_pool;
    // Every loaded word of exactly 5 characters, in file order, repeats included.
    std::vector<std::string> five_word_pool;

    // Reads the list into the set and the pools, replacing what they held. A list that can't
    // be read leaves them empty and says "Word dictionary is missing" on stderr; otherwise
    // one line on stdout gives the number of words. Returns whether the list was read.
    bool load_dictionary();

    // At least MIN_WORD_LENGTH characters, and in the list in any letter case.
    bool is_valid_word(std::string_view word) const;

    // Distinct words from a pool, in the order picked: each pick is one uniform integer draw
    // over the pool's entries, a word already picked costs its draw and adds nothing. At most
    // as many words as the pool holds distinct ones; an empty pool draws nothing.
    std::vector<std::string> sample_long_words(RandomGenerator& rng, int64_t count) const;
    std::vector<std::string> sample_five_words(RandomGenerator& rng, int64_t count) const;

    const std::filesystem::path& word_list_path() const { return word_list_; }

private:
    static std::vector<std::string> sample_pool(const std::vector<std::string>& pool, RandomGenerator& rng,
                                                int64_t count);

    std::filesystem::path word_list_;
};

}  // namespace glimdrop
