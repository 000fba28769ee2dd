/*
 * Feeds small word lists through DictionaryService and checks what loading and sampling leave
 * behind. Loading fills a set of valid words, which drops repeats, and two pools, which keep
 * repeats and file order; the samplers then draw from a pool with a generator the caller passes
 * in. Tables of rows drive the main loading and sampling cases. Sampling is checked against a copy
 * of the generator taken before the sampler runs: replay makes the expected draws on the copy, and
 * same_place then tells whether both have moved equally far.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "dictionary/dictionary_service.h"
#include "base/word_text.h"
#include "temp_folder.h"

namespace glimdrop {
namespace {

using Words = std::vector<std::string>;
using ::testing::internal::CaptureStderr;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStderr;
using ::testing::internal::GetCapturedStdout;

// What one load returned, with the text it printed to each stream.
struct Console {
    bool loaded;
    std::string out;
    std::string err;
};

// Both captures are ended before returning, whatever the load returned, because GoogleTest allows
// one capture per stream at a time and the next call starts new ones.
Console load(DictionaryService& dictionary) {
    CaptureStdout();
    CaptureStderr();
    const bool loaded = dictionary.load_dictionary();
    std::string out = GetCapturedStdout();
    std::string err = GetCapturedStderr();
    return {loaded, out, err};
}

// One word list and what loading it must give. The pools are compared in file order with their
// repeats, while count is the number of distinct words long enough to be valid.
struct LoadCase {
    const char* name;
    std::string file;
    Words valid;
    Words invalid;
    Words five_pool;
    Words long_pool;
    std::size_t count;
};

// Five characters put a word in the five pool and six to eight in the long pool; other lengths
// from three up are valid but in neither, such as dogs with four and fantastic with nine. In the
// row on repeats, seven lines hold three distinct words, so count is 3 although the five pool has
// apple three times and the long pool has banana twice.
const LoadCase LOAD_CASES[] = {
    {"case_and_blanks",
     "  cat \t\n\tApple  \nDOG\n",
     {"cat", "Cat", "CAT", "apple", "APPLE", "aPpLe", "dog"},
     {"ca", "cats", "appl", ""},
     {"apple"},
     {},
     3},
    {"short_and_blank_lines", "at\nA\n\n   \n\t\nox \n ox\nant\n", {"ant"}, {"at", "a", "ox", "AT", ""}, {}, {}, 1},
    {"lengths_and_pools",
     "dogs\napple\nbanana\ncabbage\nabsolute\nfantastic\nextraordinary\nlemon\n",
     {"dogs", "fantastic", "extraordinary", "absolute"},
     {"fantasti"},
     {"apple", "lemon"},
     {"banana", "cabbage", "absolute"},
     8},
    {"repeats_count_once_in_set_twice_in_pool",
     "apple\nAPPLE\n apple\nbanana\nBanana\ncat\ncat\n",
     {"apple", "banana", "cat"},
     {},
     {"apple", "apple", "apple"},
     {"banana", "banana"},
     3},
    {"crlf_and_no_final_newline",
     "cat\r\nlemon\r\nbanana",
     {"cat", "lemon", "banana"},
     {"cat\r"},
     {"lemon"},
     {"banana"},
     3},
    {"byte_order_mark",
     "\xEF\xBB\xBF"
     "cat\ndog\n",
     {"cat", "dog"},
     {"\xEF\xBB\xBF"
      "cat"},
     {},
     {},
     2},
    // Lengths count characters, not bytes: crème has five, café four.
    {"lengths_count_characters",
     "cr\xC3\xA8me\ncaf\xC3\xA9\n\xC3\xA9t\n",
     {"cr\xC3\xA8me", "caf\xC3\xA9"},
     {"\xC3\xA9t"},
     {"cr\xC3\xA8me"},
     {},
     2},
    {"empty_file", "", {}, {"cat"}, {}, {}, 0},
};

// Makes GoogleTest show the row's name in its messages; without this it would fall back to dumping
// the struct's bytes.
void PrintTo(const LoadCase& row, std::ostream* out) { *out << row.name; }

class DictionaryLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(DictionaryLoad, FillsTheSetAndPoolsAndSaysHowManyWords) {
    const LoadCase& row = GetParam();
    testing::TempFolder folder;
    DictionaryService dictionary(folder.write("words.txt", row.file));

    const Console console = load(dictionary);
    EXPECT_TRUE(console.loaded);
    EXPECT_EQ(console.out, "Glimdrop dictionary loaded: " + std::to_string(row.count) + " words\n");
    EXPECT_EQ(console.err, "");

    EXPECT_EQ(dictionary.valid_words.size(), row.count);
    // Lookups ignore the case of the word asked about, so the rows ask for cat, Cat and CAT
    // against a single stored word.
    for (const std::string& word : row.valid) EXPECT_TRUE(dictionary.is_valid_word(word)) << word;
    for (const std::string& word : row.invalid) EXPECT_FALSE(dictionary.is_valid_word(word)) << word;
    EXPECT_EQ(dictionary.five_word_pool, row.five_pool);
    EXPECT_EQ(dictionary.long_word_pool, row.long_pool);
    // Characters are counted instead of bytes: the accented two-letter word in the table takes
    // three bytes, so a check on size() would let it pass.
    for (std::string_view word : dictionary.valid_words) {
        EXPECT_GE(word_text::character_count(word), DictionaryService::MIN_WORD_LENGTH);
    }
}

// The row name becomes part of the test name, so it may hold only letters, digits and underscores,
// and no two rows may share one.
INSTANTIATE_TEST_SUITE_P(Lists, DictionaryLoad, ::testing::ValuesIn(LOAD_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The set is filled by hand, past the loader's own filter, to show that is_valid_word checks the
// length itself.
TEST(DictionaryLoad, ShortWordIsNeverValidEvenWhenTheSetHoldsIt) {
    DictionaryService dictionary("unused");
    dictionary.valid_words.insert("at");
    dictionary.valid_words.insert("cat");
    EXPECT_FALSE(dictionary.is_valid_word("at"));
    EXPECT_FALSE(dictionary.is_valid_word("AT"));
    EXPECT_TRUE(dictionary.is_valid_word("CAT"));
}

TEST(DictionaryLoad, LoadingAgainReplacesRatherThanAdds) {
    testing::TempFolder folder;
    const auto file = folder.write("words.txt", "apple\nbanana\n");
    DictionaryService dictionary(file);
    load(dictionary);
    // Writing to the same path truncates the file, so the second load reads lemon alone. Anything
    // of apple or banana still found afterwards would have to come from the first load.
    folder.write("words.txt", "lemon\n");
    const Console console = load(dictionary);
    EXPECT_EQ(console.out, "Glimdrop dictionary loaded: 1 words\n");
    EXPECT_EQ(dictionary.five_word_pool, Words{"lemon"});
    EXPECT_TRUE(dictionary.long_word_pool.empty());
    EXPECT_FALSE(dictionary.is_valid_word("apple"));
}

// Whether two copies of one generator have made the same draws since they parted.
bool same_place(RandomGenerator a, RandomGenerator b) { return a.state() == b.state() && a.next_u32() == b.next_u32(); }

TEST(DictionaryMissing, LeavesTheServiceEmptyAndSamplersDrawNothing) {
    testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "a_folder");
    // An absent file, a folder in place of a file and an empty path must all end in the same
    // failure with the same message.
    const std::filesystem::path places[] = {folder.path() / "absent.txt", folder.path() / "a_folder", {}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.string());
        DictionaryService dictionary(place);
        dictionary.five_word_pool.push_back("stale");  // what loading must clear
        const Console console = load(dictionary);
        EXPECT_FALSE(console.loaded);
        EXPECT_EQ(console.err, "Word dictionary is missing\n");
        EXPECT_EQ(console.out, "");
        EXPECT_TRUE(dictionary.valid_words.empty());
        EXPECT_TRUE(dictionary.long_word_pool.empty());
        EXPECT_TRUE(dictionary.five_word_pool.empty());
        EXPECT_FALSE(dictionary.is_valid_word("cat"));

        RandomGenerator rng;
        rng.seed(11);
        // Copied after seeding, so it marks where the generator stood before the samplers ran.
        // With empty pools they must not draw at all, or later results from the same seed would
        // shift.
        const RandomGenerator twin = rng;
        EXPECT_TRUE(dictionary.sample_long_words(rng, 5).empty());
        EXPECT_TRUE(dictionary.sample_five_words(rng, 450).empty());
        EXPECT_TRUE(same_place(rng, twin));
    }
}

// The rule, replayed on a twin generator: one randi_range(0, size - 1) per pick until the
// target is reached. Leaves the twin just after its last draw.
Words replay(const Words& pool, RandomGenerator& twin, int64_t count) {
    // The target is capped by the number of distinct words, not by the pool's size; otherwise the
    // loop below would never end on a pool with repeats. Asking 5 of a pool with three distinct
    // words gives a target of 3, and asking -3 gives 0.
    const std::set<std::string> distinct(pool.begin(), pool.end());
    const auto target = static_cast<std::size_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(distinct.size())));
    Words picked;
    std::set<std::string> seen;
    while (picked.size() < target) {
        const std::string& word =
            pool[static_cast<std::size_t>(twin.randi_range(0, static_cast<int64_t>(pool.size()) - 1))];
        // A word already seen is not kept, but its draw has been spent, so the number of draws can
        // exceed the number of words picked.
        if (seen.insert(word).second) picked.push_back(word);
    }
    return picked;
}

// One sampling request: long_pool chooses which pool and sampler are used, and expected_size is
// how many distinct words must come back.
struct SampleCase {
    const char* name;
    std::string file;
    bool long_pool;
    int64_t count;
    std::size_t expected_size;
};

// In the row with five asked and three distinct, the pool has six entries but only banana, cabbage
// and absolute, so three come back. In the row on weights, banana fills five of six entries and is
// therefore drawn first five times in six, yet both words must still be returned. The empty long
// pool comes from a list whose words have five or nine letters.
const SampleCase SAMPLE_CASES[] = {
    {"one_featured_word", "banana\ncabbage\nabsolute\nlettuce\ncarrots\npotatoes\n", true, 1, 1},
    {"five_of_six_long", "banana\ncabbage\nabsolute\nlettuce\ncarrots\npotatoes\n", true, 5, 5},
    {"five_asked_three_distinct", "banana\nbanana\ncabbage\nbanana\nabsolute\ncabbage\n", true, 5, 3},
    {"repeats_weigh_more", "banana\nbanana\nbanana\nbanana\nbanana\ncabbage\n", true, 2, 2},
    {"five_letter_pool_returned_whole", "apple\nlemon\ngrape\nmelon\nlemon\npeach\n", false, 450, 5},
    {"zero_asked", "apple\nlemon\nbanana\n", true, 0, 0},
    {"negative_asked", "apple\nlemon\nbanana\n", false, -3, 0},
    {"empty_long_pool", "apple\nlemon\nfantastic\n", true, 5, 0},
    {"empty_five_pool", "banana\ncat\n", false, 450, 0},
};

void PrintTo(const SampleCase& row, std::ostream* out) { *out << row.name; }

class DictionarySample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(DictionarySample, DistinctWordsInPickOrderOneDrawPerPick) {
    const SampleCase& row = GetParam();
    testing::TempFolder folder;
    DictionaryService dictionary(folder.write("words.txt", row.file));
    load(dictionary);
    const Words& pool = row.long_pool ? dictionary.long_word_pool : dictionary.five_word_pool;

    for (uint64_t seed : {1u, 2u, 77u, 20260101u}) {
        SCOPED_TRACE(seed);
        RandomGenerator rng;
        rng.seed(seed);
        // Has to be copied before the sampler runs; afterwards it would start from the wrong
        // place.
        RandomGenerator twin = rng;
        const Words picked =
            row.long_pool ? dictionary.sample_long_words(rng, row.count) : dictionary.sample_five_words(rng, row.count);

        EXPECT_EQ(picked.size(), row.expected_size);
        EXPECT_EQ(std::set<std::string>(picked.begin(), picked.end()).size(), picked.size()) << "repeated word";
        for (const std::string& word : picked) {
            EXPECT_NE(std::find(pool.begin(), pool.end(), word), pool.end()) << word << " is not in the pool";
        }
        // Compares the order as well as the words. It also moves twin past the expected draws,
        // which the next check relies on, so these two lines must stay in this order.
        EXPECT_EQ(picked, replay(pool, twin, row.count));
        EXPECT_TRUE(same_place(rng, twin)) << "the sampler drew a different number of times";
    }
}

INSTANTIATE_TEST_SUITE_P(Pools, DictionarySample, ::testing::ValuesIn(SAMPLE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DictionarySample, SameSeedSameWordsAndTheDrawsJoinTheRunsSequence) {
    testing::TempFolder folder;
    std::string file;
    // Two running letters give 26 x 26 = 676 different words per pool: "qu" + two + "e" has five
    // letters, and "zz" + two + "led" has seven.
    for (char a = 'a'; a <= 'z'; ++a) {
        for (char b = 'a'; b <= 'z'; ++b) file += std::string("qu") + a + b + "e\n" + "zz" + a + b + "led\n";
    }
    DictionaryService dictionary(folder.write("words.txt", file));
    load(dictionary);
    ASSERT_EQ(dictionary.five_word_pool.size(), 676u);
    ASSERT_EQ(dictionary.long_word_pool.size(), 676u);

    RandomGenerator first;
    RandomGenerator second;
    first.seed(4242);
    second.seed(4242);
    // Alternates the two samplers on one generator, so a draw too many in either one would show up
    // in the rounds after it.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(dictionary.sample_long_words(first, 5), dictionary.sample_long_words(second, 5));
        EXPECT_EQ(dictionary.sample_five_words(first, 450), dictionary.sample_five_words(second, 450));
    }
    EXPECT_EQ(first.next_u32(), second.next_u32());

    // A sample of every distinct word comes back whole, in an order that depends on the seed.
    RandomGenerator other;
    other.seed(4243);
    // Asking for 1000 exceeds the 676 distinct words, so the whole pool comes back and only the
    // order can differ between the two generators.
    const Words all = dictionary.sample_five_words(first, 1000);
    const Words all_other = dictionary.sample_five_words(other, 1000);
    EXPECT_EQ(all.size(), 676u);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()), std::set<std::string>(all_other.begin(), all_other.end()));
    EXPECT_NE(all, all_other);
}

}  // namespace
}  // namespace glimdrop
