#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "run/board_manager.h"
#include "base/random_generator.h"
#include "base/tile_data.h"

namespace glimdrop {

// The run's random source: one seeded generator and the game's weighted choices made with it.
// Other parts of the game draw from `rng` directly; every draw takes its turn in one sequence.
class RandomService {
public:
    static constexpr double VOWEL_CHANCE = 0.36;

    struct LetterWeight {
        const char* letter;
        double weight;
        bool vowel;
    };
    // A to Z, the order in which the weighted walk visits them.
    static const std::array<LetterWeight, 26> LETTER_WEIGHTS;

    // A seed of 0 seeds the generator from entropy.
    explicit RandomService(int64_t seed = 0);

    RandomGenerator rng;
    int64_t consecutive_vowels = 0;

    // One upper-case letter, by weight; never a third vowel in a row. Two draws every call.
    std::string next_letter();
    // The power kind of a new tile at the given level. One draw.
    TileType next_special_type(int64_t unlock_level = 99);
    // The column for the next tile, or -1 when the board is full (then nothing is drawn).
    int64_t choose_next_column(const BoardManager& board, int64_t difficulty);
};

}  // namespace glimdrop
