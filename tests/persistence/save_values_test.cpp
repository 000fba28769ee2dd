/*
 * Pins down how JsonValues turns loosely typed JSON into C++ values. A value of the wrong type
 * gives the caller's fallback, while a number beyond int64_t is held at the nearest end of the
 * range. The sum and text helpers take plain values, and the tests share only the two range
 * constants.
 */
#include <limits>

#include <gtest/gtest.h>

#include "base/json_values.h"

namespace glimdrop {
namespace {

using nlohmann::json;

constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
constexpr int64_t MIN = std::numeric_limits<int64_t>::min();

TEST(SaveValues, WholeNumbersComeFromIntegersAndRealsAndNothingElse) {
    // Reals lose their fraction towards zero, so -7.9 gives -7 where rounding down would give -8.
    // 9223372036854775808.0 is 2^63, one above MAX, and a plain cast of it would be undefined.
    const std::pair<json, int64_t> cases[] = {
        {600, 600},
        {600.0, 600},
        {7.9, 7},
        {-7.9, -7},
        {-0.5, 0},
        {1e300, MAX},
        {-1e300, MIN},
        {9223372036854775808.0, MAX},
        {json(std::numeric_limits<uint64_t>::max()), MAX},
        {json(MIN), MIN},
        {"5", -42},
        {nullptr, -42},
        {true, -42},
        {json::array({5}), -42},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(JsonValues::whole(value, -42), expected) << value.dump();
    }
}

TEST(SaveValues, KeyedReadersFallBackForMissingKeysAndNonRecords) {
    const json record = {{"n", 3.0}, {"t", "x"}, {"f", false}, {"wrong", "3"}};
    EXPECT_EQ(JsonValues::whole(record, "n", 0), 3);
    EXPECT_EQ(JsonValues::whole(record, "missing", 9), 9);
    EXPECT_EQ(JsonValues::whole(record, "wrong", 9), 9);
    EXPECT_EQ(JsonValues::text(record, "t", "d"), "x");
    EXPECT_EQ(JsonValues::text(record, "n", "d"), "d");
    EXPECT_FALSE(JsonValues::flag(record, "f", true));
    EXPECT_TRUE(JsonValues::flag(record, "n", true));
    for (const json& not_a_record : {json::array({1}), json(nullptr), json("n")}) {
        EXPECT_EQ(JsonValues::whole(not_a_record, "n", 1), 1);
        EXPECT_EQ(JsonValues::text(not_a_record, "n", "d"), "d");
        EXPECT_TRUE(JsonValues::flag(not_a_record, "n", true));
    }
}

TEST(SaveValues, SumsStopAtTheEndsOfTheRange) {
    EXPECT_EQ(JsonValues::sum(2, 3), 5);
    EXPECT_EQ(JsonValues::sum(MAX, 3), MAX);
    EXPECT_EQ(JsonValues::sum(MIN, -1), MIN);
    // Terms of opposite sign can't overflow, so the two ends add up exactly with no clamping.
    EXPECT_EQ(JsonValues::sum(MAX, MIN), -1);
}

TEST(SaveValues, TextsAreCutByCharacterAndTrimmed) {
    // The limit counts characters, not bytes: the four kept take 1 + 1 + 2 + 4 = 8 bytes in UTF-8,
    // and a cut at 4 bytes would lose the fox.
    EXPECT_EQ(JsonValues::first_chars("Zoë🦊x", 4), "Zoë🦊");
    EXPECT_EQ(JsonValues::first_chars("ab", 5), "ab");
    EXPECT_EQ(JsonValues::first_chars("ab", 0), "");
    EXPECT_EQ(JsonValues::trimmed(" \t Ann Lee \r\n"), "Ann Lee");
    EXPECT_EQ(JsonValues::trimmed(" \n "), "");
}

}  // namespace
}  // namespace glimdrop
