/*
 * Tests WordSet as a set of non-empty byte strings that keeps insertion order. The first test
 * holds words that differ very little and probes for near misses, and the second fixes the empty
 * word as a refused value. The last feeds one stream of random words to WordSet and to
 * std::unordered_set, so the standard set decides what each insert and lookup must answer, while a
 * vector of the fresh words holds the order that iteration must repeat.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "dictionary/word_set.h"
#include "base/random_generator.h"

namespace glimdrop {
namespace {

// Words that differ only in their last character, at and around the hash's eight-character
// steps, and words that are prefixes of one another.
TEST(WordSet, TellsApartNearWords) {
    // The two last words need the explicit length 3: built from a plain literal they would stop at
    // the zero byte and both become "a", so the second insert would be refused.
    const std::vector<std::string> words{"ab",
                                         "abc",
                                         "abcd",
                                         "abcdefg",
                                         "abcdefgh",
                                         "abcdefgi",
                                         "abcdefghi",
                                         "abcdefghijklmnop",
                                         "abcdefghijklmnoq",
                                         "abcdefghijklmnopq",
                                         std::string("a\0b", 3),
                                         std::string("a\0c", 3)};
    WordSet set;
    for (const auto& word : words) EXPECT_TRUE(set.insert(word)) << word;
    EXPECT_EQ(set.size(), words.size());
    for (const auto& word : words) {
        EXPECT_TRUE(set.contains(word)) << word;
        EXPECT_EQ(set.count(word), 1u);
        EXPECT_FALSE(set.insert(word)) << "inserted twice: " << word;
    }
    // None of these was inserted, yet they sit close to held words: "abcde" lies between "abcd"
    // and "abcdefg", so a match on a shared prefix alone would show here.
    for (const char* other : {"a", "abcde", "abcdefgj", "abcdefghij", "abcdefghijklmno", "ABC", "b"}) {
        EXPECT_FALSE(set.contains(other)) << other;
        EXPECT_EQ(set.count(other), 0u);
    }
    EXPECT_EQ(set.size(), words.size());
}

TEST(WordSet, EmptyWordIsNeverHeld) {
    WordSet set;
    EXPECT_FALSE(set.contains(""));
    EXPECT_FALSE(set.insert(""));
    set.insert("cat");
    EXPECT_FALSE(set.contains(""));
    EXPECT_EQ(set.size(), 1u);
}

// Against the standard set as a reference, through many regrowths of the table, with and
// without room reserved beforehand.
TEST(WordSet, AgreesWithAStandardSetThroughGrowth) {
    for (const bool reserved : {false, true}) {
        SCOPED_TRACE(reserved ? "reserved" : "growing");
        RandomGenerator rng;
        rng.seed(5);
        const auto random_word = [&rng] {
            std::string word(static_cast<std::size_t>(rng.randi_range(1, 12)), 'a');
            for (char& c : word) c = static_cast<char>('a' + rng.randi_range(0, 5));  // few letters: many repeats
            return word;
        };
        WordSet set;
        // Lengths of 1 to 12 average 6.5, so 7 for each of 30000 words is above the expected total
        // length even before repeats are dropped.
        if (reserved) set.reserve(30000, 30000 * 7);
        std::unordered_set<std::string> reference;
        std::vector<std::string> order;
        for (int i = 0; i < 30000; ++i) {
            const std::string word = random_word();
            const bool fresh = reference.insert(word).second;
            // Stops at the first disagreement, since from there on the two sets would hold
            // different words.
            ASSERT_EQ(set.insert(word), fresh) << word;
            if (fresh) order.push_back(word);
        }
        ASSERT_EQ(set.size(), reference.size());
        for (int i = 0; i < 30000; ++i) {
            const std::string word = random_word();
            ASSERT_EQ(set.contains(word), reference.count(word) == 1) << word;
        }
        // Iteration gives the words in the order they went in.
        std::vector<std::string> walked;
        for (std::string_view word : set) walked.emplace_back(word);
        EXPECT_EQ(walked, order);

        set.clear();
        EXPECT_TRUE(set.empty());
        EXPECT_FALSE(set.contains(order.front()));
        EXPECT_TRUE(set.insert(order.front()));
        EXPECT_EQ(set.size(), 1u);
    }
}

}  // namespace
}  // namespace glimdrop
