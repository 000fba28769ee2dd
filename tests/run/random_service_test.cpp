#include <gtest/gtest.h>

#include <map>
#include <set>

#include "run/random_service.h"

namespace glimdrop {
namespace {

// These values were worked out outside the game's code: the raw outputs are the published
// reference sequence of PCG32 for state 42 and stream 54; the mapped values come from a
// separate script implementing the same mappings. A change to the generator, its seeding or
// any mapping changes every Daily Challenge, so it must fail here.
TEST(RandomGenerator, PinnedSequence) {
    RandomGenerator raw;
    raw.seed(42);
    const uint32_t reference[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (uint32_t expected : reference) EXPECT_EQ(raw.next_u32(), expected);

    RandomGenerator rng;
    rng.seed(20260101);
    EXPECT_DOUBLE_EQ(rng.randf(), 0.9258248356383249);
    EXPECT_DOUBLE_EQ(rng.randf(), 0.7528016506994758);
    EXPECT_EQ(rng.randi_range(0, 5), 3);
    EXPECT_EQ(rng.randi_range(0, 5), 1);
    EXPECT_EQ(rng.randi_range(-3, 3), 1);
    EXPECT_EQ(rng.randi_range(0, 999999), 349507);
    EXPECT_DOUBLE_EQ(rng.randf_range(2.0, 5.0), 2.3933607497987746);
}

TEST(RandomGenerator, RangesStayInsideTheirEnds) {
    RandomGenerator rng;
    rng.seed(7);
    std::set<int64_t> seen;
    for (int i = 0; i < 20000; ++i) {
        const double real = rng.randf();
        ASSERT_GE(real, 0.0);
        ASSERT_LT(real, 1.0);
        const int64_t die = rng.randi_range(1, 6);
        ASSERT_GE(die, 1);
        ASSERT_LE(die, 6);
        seen.insert(die);
        ASSERT_EQ(rng.randi_range(4, 4), 4);
        const int64_t reversed = rng.randi_range(3, -3);
        ASSERT_GE(reversed, -3);
        ASSERT_LE(reversed, 3);
        const int64_t wide = rng.randi_range(INT64_MIN / 2, INT64_MAX / 2);
        ASSERT_GE(wide, INT64_MIN / 2);
        ASSERT_LE(wide, INT64_MAX / 2);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(RandomGenerator, IntegersAreUnbiased) {
    // With range 3, a modulo mapping of 32 bits would still look fine; a mapping that drops
    // the rejection would drift on a range near 2^31. Check counts on such a range.
    RandomGenerator rng;
    rng.seed(99);
    const int64_t range = (int64_t{1} << 31) + (int64_t{1} << 30);  // 3 * 2^30
    int64_t low_half = 0;
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) low_half += rng.randi_range(0, range - 1) < range / 2 ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(low_half) / draws, 0.5, 0.01);
}

TEST(RandomService, SameSeedSameChoices) {
    RandomService a(1234), b(1234);
    BoardManager board_a, board_b;
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(a.next_letter(), b.next_letter());
        ASSERT_EQ(a.next_special_type(i % 7), b.next_special_type(i % 7));
        const int64_t ca = a.choose_next_column(board_a, i % 12);
        const int64_t cb = b.choose_next_column(board_b, i % 12);
        ASSERT_EQ(ca, cb);
        if (ca >= 0 && board_a.height(ca) < 9) {
            board_a.place("A", ca);
            board_b.place("A", cb);
        }
    }
    RandomService other(1235);
    std::string letters_a, letters_other;
    for (int i = 0; i < 20; ++i) {
        letters_a += a.next_letter();
        letters_other += other.next_letter();
    }
    EXPECT_NE(letters_a, letters_other);
}

TEST(RandomService, ZeroSeedsFromEntropy) {
    RandomService a(0), b(0);
    EXPECT_NE(a.rng.randi_range(0, 1'000'000'000), b.rng.randi_range(0, 1'000'000'000));
}

bool is_vowel(const std::string& letter) {
    return letter == "A" || letter == "E" || letter == "I" || letter == "O" || letter == "U";
}

// Replays each call's two draws on a twin generator: the first real decides the class (with
// the two-vowel rule), the call must consume exactly two draws, and the streak counter follows.
TEST(RandomService, VowelRuleWithTwoDrawsPerCall) {
    RandomService service(2024);
    RandomGenerator twin;
    twin.seed(2024);
    int forced_consonants = 0;
    int vowels_after_consonant = 0;
    for (int i = 0; i < 5000; ++i) {
        const int64_t streak = service.consecutive_vowels;
        const std::string letter = service.next_letter();
        const double roll = twin.randf();
        twin.randf();  // the target within the class
        ASSERT_EQ(service.rng.state(), twin.state()) << "call " << i << " made other than two draws";
        const bool vowel_expected = roll < 0.36 && streak < 2;
        ASSERT_EQ(is_vowel(letter), vowel_expected) << "call " << i;
        ASSERT_EQ(service.consecutive_vowels, vowel_expected ? streak + 1 : 0);
        if (roll < 0.36 && streak == 2) ++forced_consonants;
        if (vowel_expected && streak == 0 && i > 0) ++vowels_after_consonant;
    }
    EXPECT_GT(forced_consonants, 50);
    EXPECT_GT(vowels_after_consonant, 50);
}

TEST(RandomService, LettersFollowTheirWeights) {
    RandomService service(77);
    std::map<std::string, int> counts;
    const int draws = 200000;
    for (int i = 0; i < draws; ++i) ++counts[service.next_letter()];
    EXPECT_EQ(counts.size(), 26u);
    EXPECT_EQ(counts.count("QU"), 0u);  // the letter supply turns Q into QU, not this
    // The two-vowel cap lowers the vowel share a little below 0.36.
    int vowels = 0;
    for (const char* v : {"A", "E", "I", "O", "U"}) vowels += counts[v];
    EXPECT_NEAR(static_cast<double>(vowels) / draws, 0.33, 0.015);
    // Within a class, the shares follow the weights.
    EXPECT_NEAR(static_cast<double>(counts["E"]) / vowels, 12.7 / 38.2, 0.01);
    int consonants = draws - vowels;
    EXPECT_NEAR(static_cast<double>(counts["T"]) / consonants, 9.1 / 63.0, 0.005);
    EXPECT_NEAR(static_cast<double>(counts["Z"]) / consonants, 0.3 / 63.0, 0.001);
}

// The power kind for a roll at a level, as the chance table reads: bounds of each kind.
TileType expected_kind(int64_t level, double r) {
    // Locked stretches fall to the next enabled kind.
    if (r >= 0.21) return TileType::NORMAL;
    if (level >= 2 && r < 0.04) return TileType::FREEZE;
    if (level >= 4 && r >= 0.04 && r < 0.07) return TileType::COLUMN_CLEAR;
    if (level >= 3 && r < 0.105 && (level >= 4 ? r >= 0.07 : true)) return TileType::BOMB;
    if (level >= 5 && r >= 0.105 && r < 0.13) return TileType::TRIPLE_SCORE;
    return TileType::DOUBLE_SCORE;
}

TEST(RandomService, PowerKindsByLevel) {
    RandomService service(555);
    RandomGenerator twin;
    twin.seed(555);
    std::map<std::pair<int64_t, TileType>, int> seen;
    for (int i = 0; i < 30000; ++i) {
        const int64_t level = 1 + i % 6;
        const double roll = twin.randf();
        const TileType kind = service.next_special_type(level);
        ASSERT_EQ(service.rng.state(), twin.state()) << "one draw per call";
        ASSERT_EQ(kind, expected_kind(level, roll)) << "level " << level << " roll " << roll;
        ++seen[{level, kind}];
    }
    // Level 1 deals doubles and plain tiles only; level 5 deals every kind of the roll.
    EXPECT_EQ(seen.count({1, TileType::FREEZE}) + seen.count({1, TileType::BOMB}), 0u);
    for (TileType kind : {TileType::FREEZE, TileType::COLUMN_CLEAR, TileType::BOMB, TileType::TRIPLE_SCORE,
                          TileType::DOUBLE_SCORE, TileType::NORMAL}) {
        EXPECT_GT((seen[{5, kind}]), 0) << static_cast<int>(kind);
    }
    EXPECT_EQ(seen.count({4, TileType::TRIPLE_SCORE}), 0u);
    // The default level unlocks everything.
    EXPECT_EQ(expected_kind(99, 0.05), TileType::COLUMN_CLEAR);
}

TEST(RandomService, ARollOfFiveHundredthsByLevel) {
    const std::pair<int64_t, TileType> table[] = {
        {1, TileType::DOUBLE_SCORE},
        {2, TileType::DOUBLE_SCORE},
        {3, TileType::BOMB},
        {4, TileType::COLUMN_CLEAR},
    };
    for (auto [level, kind] : table) EXPECT_EQ(expected_kind(level, 0.05), kind) << level;
    // And the service agrees with the table for a generator whose first real is below 0.07.
    for (int64_t seed = 1;; ++seed) {
        RandomGenerator probe;
        probe.seed(static_cast<uint64_t>(seed));
        const double r = probe.randf();
        if (r < 0.04 || r >= 0.07) continue;
        for (auto [level, kind] : table) {
            RandomService service(seed);
            EXPECT_EQ(service.next_special_type(level), kind) << "level " << level;
        }
        break;
    }
}

BoardManager board_with_heights(const std::array<int, 6>& heights) {
    BoardManager board;
    for (int64_t c = 0; c < 6; ++c) {
        for (int i = 0; i < heights[static_cast<size_t>(c)]; ++i) board.place("A", c);
    }
    return board;
}

TEST(RandomService, ColumnProtectionTable) {
    struct Case {
        std::array<int, 6> heights;
        int64_t level;
        std::set<int64_t> candidates;
    };
    const Case cases[] = {
        {{0, 2, 5, 9, 10, 4}, 1, {0, 1}},       {{0, 2, 5, 9, 10, 4}, 3, {0, 1}},    {{0, 2, 5, 9, 10, 4}, 9, {0}},
        {{3, 6, 5, 4, 10, 7}, 2, {0, 1, 2, 3}}, {{3, 6, 5, 4, 10, 7}, 5, {0, 2, 3}}, {{3, 6, 5, 4, 10, 7}, 6, {0, 3}},
        {{3, 3, 5, 4, 10, 3}, 12, {0, 1, 5}},   {{10, 10, 10, 10, 10, 9}, 1, {5}},
    };
    for (const Case& c : cases) {
        BoardManager board = board_with_heights(c.heights);
        RandomService service(31);
        std::set<int64_t> seen;
        for (int i = 0; i < 400; ++i) seen.insert(service.choose_next_column(board, c.level));
        EXPECT_EQ(seen, c.candidates) << "level " << c.level;
    }
}

TEST(RandomService, ColumnDrawIsOneIntegerOverTheCandidates) {
    BoardManager board = board_with_heights({0, 2, 5, 9, 10, 4});
    RandomService service(8);
    RandomGenerator twin;
    twin.seed(8);
    for (int i = 0; i < 200; ++i) {
        const int64_t column = service.choose_next_column(board, 1);
        EXPECT_EQ(column, twin.randi_range(0, 1) == 0 ? 0 : 1);
        EXPECT_EQ(service.rng.state(), twin.state());
    }
}

TEST(RandomService, FullBoardGivesNoColumnAndNoDraw) {
    BoardManager board = board_with_heights({10, 10, 10, 10, 10, 10});
    RandomService service(3);
    const uint64_t before = service.rng.state();
    EXPECT_EQ(service.choose_next_column(board, 1), -1);
    EXPECT_EQ(service.rng.state(), before);
}

}  // namespace
}  // namespace glimdrop
