/*
 * Turns draws from one generator into letters, tile kinds and columns. With a non-zero seed the
 * results depend on the order of calls, since each draw moves the shared generator on. Letters
 * also depend on the vowels dealt just before, and columns on the board's heights.
 */
#include "run/random_service.h"

#include "run/power_tile_table.h"

#include <algorithm>
#include <vector>

namespace glimdrop {

const std::array<RandomService::LetterWeight, 26> RandomService::LETTER_WEIGHTS = {{
    {"A", 8.2, true},  {"B", 1.5, false}, {"C", 2.8, false}, {"D", 4.3, false}, {"E", 12.7, true}, {"F", 2.2, false},
    {"G", 2.0, false}, {"H", 6.1, false}, {"I", 7.0, true},  {"J", 0.5, false}, {"K", 0.8, false}, {"L", 4.0, false},
    {"M", 2.4, false}, {"N", 6.7, false}, {"O", 7.5, true},  {"P", 1.9, false}, {"Q", 0.3, false}, {"R", 6.0, false},
    {"S", 6.3, false}, {"T", 9.1, false}, {"U", 2.8, true},  {"V", 1.0, false}, {"W", 2.4, false}, {"X", 0.4, false},
    {"Y", 2.0, false}, {"Z", 0.3, false},
}};

RandomService::RandomService(int64_t seed) {
    if (seed == 0) {
        rng.randomize();
    } else {
        rng.seed(static_cast<uint64_t>(seed));
    }
}

std::string RandomService::next_letter() {
    const double roll = rng.randf();
    // After two vowels even a roll of 0.1 gives a consonant; the roll is still drawn, so the
    // sequence stays in step.
    const bool vowel = roll < VOWEL_CHANCE && consecutive_vowels < 2;

    double total = 0.0;
    for (const auto& entry : LETTER_WEIGHTS) {
        if (entry.vowel == vowel) total += entry.weight;
    }
    // The range covers the chosen class only. Vowels total 38.2: a target of 10.0 passes A (8.2)
    // and stops at E (20.9).
    const double target = rng.randf_range(0.0, total);

    std::string result = vowel ? "E" : "T";  // only if rounding leaves the walk without a letter
    double running = 0.0;
    for (const auto& entry : LETTER_WEIGHTS) {
        if (entry.vowel != vowel) continue;
        running += entry.weight;
        if (target <= running) {
            result = entry.letter;
            break;
        }
    }
    consecutive_vowels = vowel ? consecutive_vowels + 1 : 0;
    return result;
}

TileType RandomService::next_special_type(int64_t unlock_level) {
    const double roll = rng.randf();
    double threshold = 0.0;
    for (const PowerTile& power : POWER_TILES) {
        // Locked rows still raise the threshold, so later rows keep their place. At level 3 a roll
        // of 0.05 passes FREEZE (0.04), skips the locked COLUMN_CLEAR (0.07) and gives BOMB
        // (0.105).
        threshold += power.chance;
        if (unlock_level >= power.unlock_level && roll < threshold) return power.kind;
    }
    return TileType::NORMAL;
}

int64_t RandomService::choose_next_column(const BoardManager& board, int64_t difficulty) {
    int64_t minimum = BoardManager::ROW_COUNT;
    for (int64_t column = 0; column < BoardManager::COLUMN_COUNT; ++column) {
        if (board.can_place(column)) minimum = std::min(minimum, board.height(column));
    }
    // Height allowed above the lowest open column: 3 at difficulty 1, 2 at 3, none from 9 on. With
    // a lowest height of 2, difficulty 1 admits columns up to 5.
    const int64_t protection = std::max<int64_t>(0, 3 - difficulty / 3);

    std::vector<int64_t> candidates;
    for (int64_t column = 0; column < BoardManager::COLUMN_COUNT; ++column) {
        if (board.can_place(column) && board.height(column) <= minimum + protection) candidates.push_back(column);
    }
    if (candidates.empty()) return -1;
    const int64_t pick = rng.randi_range(0, static_cast<int64_t>(candidates.size()) - 1);
    return candidates[static_cast<size_t>(pick)];
}

}  // namespace glimdrop
