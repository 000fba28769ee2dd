/*
 * The tests check the parts of a word's score in separate tables and then whole words worked out
 * by hand. The results follow one path: the base for the tile count plus five times the sum of the
 * letter values, times the largest word multiplier among the tiles, times the combo multiplier,
 * rounded to a whole number. The base counts tiles and not letters, so QU counts once.
 */
#include <gtest/gtest.h>

#include "scoring/scoring_service.h"

namespace glimdrop {
namespace {

// kinds may be shorter than letters; the tiles past its end keep the default NORMAL.
std::vector<TileRef> tiles_of(const std::vector<std::string>& letters, std::vector<TileType> kinds = {}) {
    std::vector<TileRef> tiles;
    for (size_t i = 0; i < letters.size(); ++i) {
        auto tile = std::make_shared<WordTileData>(static_cast<int64_t>(i + 1), letters[i]);
        if (i < kinds.size()) tile->special_type = kinds[i];
        tiles.push_back(tile);
    }
    return tiles;
}

TEST(ScoringService, LetterTableHoldsEveryLetterAndQu) {
    const std::map<std::string, int64_t> expected = {
        {"A", 1}, {"B", 3}, {"C", 3}, {"D", 2}, {"E", 1}, {"F", 4}, {"G", 2}, {"H", 4},  {"I", 1},
        {"J", 8}, {"K", 5}, {"L", 1}, {"M", 3}, {"N", 1}, {"O", 1}, {"P", 3}, {"Q", 10}, {"R", 1},
        {"S", 1}, {"T", 1}, {"U", 1}, {"V", 4}, {"W", 4}, {"X", 8}, {"Y", 4}, {"Z", 10}, {"QU", 10},
    };
    EXPECT_EQ(ScoringService::LETTER_VALUES, expected);
    // A key that is not in the table gives 1. The lookup minds case, so "q" does not get the 10 of
    // "Q".
    EXPECT_EQ(ScoringService::letter_value(""), 1);
    EXPECT_EQ(ScoringService::letter_value("q"), 1);
}

TEST(ScoringService, BaseByTileCount) {
    // From 11 tiles on, each further tile adds 1500: 4000, 5500, 7000, 8500.
    const std::pair<int64_t, int64_t> table[] = {
        {3, 30},   {4, 60},    {5, 120},   {6, 250},   {7, 500},   {8, 1000},
        {9, 1750}, {10, 2750}, {11, 4000}, {12, 5500}, {13, 7000}, {14, 8500},
    };
    for (auto [tiles, base] : table) EXPECT_EQ(ScoringService::base_score(tiles), base) << tiles << " tiles";
    // Two tiles (QU and one letter) score below three, but above nothing.
    EXPECT_GT(ScoringService::base_score(2), 0);
    EXPECT_LT(ScoringService::base_score(2), ScoringService::base_score(3));
}

TEST(ScoringService, ComboMultiplierTable) {
    ScoringService scoring;
    // Each step past the first adds 0.25, so combo 4 gives 1 + 3 * 0.25 = 1.75. Combo 9 reaches
    // 3.0, which is the cap, and 0 counts like 1.
    const std::pair<int64_t, double> table[] = {
        {0, 1.0},  {1, 1.0}, {2, 1.25}, {3, 1.5}, {4, 1.75}, {5, 2.0},
        {6, 2.25}, {7, 2.5}, {8, 2.75}, {9, 3.0}, {10, 3.0}, {50, 3.0},
    };
    for (auto [combo, multiplier] : table) EXPECT_DOUBLE_EQ(scoring.combo_multiplier(combo), multiplier) << combo;
}

TEST(ScoringService, WorkedWords) {
    ScoringService scoring;
    using T = TileType;
    struct Case {
        const char* name;
        std::vector<std::string> letters;
        std::vector<TileType> kinds;
        int64_t combo;
        int64_t points;
    };
    // CAT is 30 + 5 * (3 + 1 + 1) = 55. QU, I, Z is 30 + 5 * 21 = 135, which doubled and at combo
    // 3 gives 135 * 2 * 1.5 = 405; with a triple present it is 135 * 3 * 1.5 = 607.5, rounded to
    // 608. STORMING is (1000 + 5 * 11) * 1.25 = 1318.75, rounded to 1319.
    const Case cases[] = {
        {"CAT first in a chain", {"C", "A", "T"}, {}, 1, 55},
        {"CAT third in a chain: 82.5 rounds up", {"C", "A", "T"}, {}, 3, 83},
        {"QUIZ takes the three-tile base, doubled", {"QU", "I", "Z"}, {T::DOUBLE_SCORE}, 3, 405},
        {"a double and a triple give 3, not 6", {"QU", "I", "Z"}, {T::DOUBLE_SCORE, T::TRIPLE_SCORE}, 3, 608},
        {"triple before double still gives 3", {"QU", "I", "Z"}, {T::TRIPLE_SCORE, T::DOUBLE_SCORE}, 1, 405},
        {"two doubles give 2", {"C", "A", "T"}, {T::DOUBLE_SCORE, T::DOUBLE_SCORE}, 1, 110},
        {"other powers score as plain letters",
         {"C", "A", "T", "S"},
         {T::FREEZE, T::BOMB, T::COLUMN_CLEAR, T::WORD_SPARK},
         1,
         90},
        {"STORMING at combo 2", {"S", "T", "O", "R", "M", "I", "N", "G"}, {}, 2, 1319},
        {"twelve tiles", {"A", "A", "A", "A", "A", "A", "A", "A", "A", "A", "A", "A"}, {}, 1, 5560},
    };
    for (const Case& c : cases) {
        auto tiles = tiles_of(c.letters, c.kinds);
        EXPECT_EQ(scoring.score_word(tiles, scoring.combo_multiplier(c.combo)), c.points) << c.name;
    }
}

TEST(ScoringService, TwoTileWordIsPositiveAndBelowAnyThreeTileWord) {
    ScoringService scoring;
    // The letters give 5 * (10 + 1) = 55, so 70 means a two-tile base of 15.
    const int64_t two = scoring.score_word(tiles_of({"QU", "A"}), 1.0);
    EXPECT_GT(two, 0);
    // The same letters as three tiles would take the larger three-tile base.
    EXPECT_EQ(two, 70);
    // Q, U, A gives 30 + 5 * 12 = 90.
    EXPECT_LT(two, scoring.score_word(tiles_of({"Q", "U", "A"}), 1.0));
}

}  // namespace
}  // namespace glimdrop
