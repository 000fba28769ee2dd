/*
 * Checks the packaged word list as it stands on disk: its letters, order, spelling, blocked words,
 * checksum and licence notice, and lastly how it loads into DictionaryService. The list is read
 * once for the whole suite into a shared text and a shared vector of lines, which the cases read
 * but do not change. The checks on the raw text come from the file itself, without the service, so
 * a fault in the list shows apart from one in the loader.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/dictionary_service.h"

// Checks of the packaged word list itself, as built by tools/build_word_list.
namespace glimdrop {
namespace {

const std::string ASSETS = GLIMDROP_SOURCE_ASSETS;
// Built from ASSETS, so it must stay below it: objects in one file are initialised in the order
// they are defined.
const std::string LIST = ASSETS + "/dictionaries/en_gb_game.txt";

// Reads the bytes untranslated. A file that cannot be opened gives an empty string instead of an
// error, so callers have to check the contents.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Splits at newlines. A closing newline adds no empty last entry, so "cat\ndog\n" gives two lines,
// but a blank line in the middle is kept as an empty string and then fails the length check.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class PackagedWordList : public ::testing::Test {
protected:
    // Runs once before the first case of the suite, which saves reading and splitting the list
    // again for each one. The pointers are freed in TearDownTestSuite after the last case.
    static void SetUpTestSuite() {
        text_ = new std::string(read_file(LIST));
        words_ = new std::vector<std::string>(lines_of(*text_));
    }
    static void TearDownTestSuite() {
        delete text_;
        delete words_;
    }
    static std::string* text_;
    static std::vector<std::string>* words_;
};

std::string* PackagedWordList::text_ = nullptr;
std::vector<std::string>* PackagedWordList::words_ = nullptr;

TEST_F(PackagedWordList, EveryWordCanBeSpeltWithTheTiles) {
    // Has to stop the case here when the list is empty or could not be read, since back() on an
    // empty string is undefined.
    ASSERT_FALSE(words_->empty());
    ASSERT_EQ(text_->back(), '\n') << "the last line ends with a newline";
    for (const std::string& word : *words_) {
        ASSERT_GE(word.size(), 3u) << word;
        for (std::size_t i = 0; i < word.size(); ++i) {
            ASSERT_TRUE(word[i] >= 'a' && word[i] <= 'z') << "'" << word << "' has a character outside a-z";
            // Every Q tile reads "QU", so a q without a u after it can never be built.
            if (word[i] == 'q') {
                // The bound is tested before the next letter is read, so a q at the end of a word
                // fails as well; quiz passes and qat does not.
                ASSERT_TRUE(i + 1 < word.size() && word[i + 1] == 'u') << word;
            }
        }
    }
}

TEST_F(PackagedWordList, SortedWithoutRepeats) {
    for (std::size_t i = 1; i < words_->size(); ++i) {
        // The strict comparison catches a repeat as well as a wrong order. The message counts
        // lines from one, so it names the later word of the pair.
        ASSERT_LT((*words_)[i - 1], (*words_)[i]) << "at line " << i + 1;
    }
}

TEST_F(PackagedWordList, HoldsNoBlockedWord) {
    const std::string blocked_path = std::string(GLIMDROP_SOURCE_DIR) + "/tools/blocked_words.txt";
    std::ifstream in(blocked_path);
    ASSERT_TRUE(in) << "cannot read " << blocked_path;
    const std::set<std::string> words(words_->begin(), words_->end());
    std::string line;
    // Counts the words really compared, so that a blocked list with nothing but blank lines fails
    // the case instead of passing it unnoticed.
    std::size_t checked = 0;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty()) continue;
        ++checked;
        EXPECT_EQ(words.count(line), 0u) << "blocked word in the list: " << line;
    }
    EXPECT_GT(checked, 0u);
}

// A family spelt -ise in the list (simonise, synthesiser) has no -ize member left beside it.
TEST_F(PackagedWordList, BritishSpellingWhereTheListHasIt) {
    static const char* const SUFFIXES[] = {"e", "es", "ed", "ing", "er", "ers", "ation", "ations", "able"};
    const std::set<std::string> words(words_->begin(), words_->end());
    for (const std::string& word : *words_) {
        for (const std::string suffix : SUFFIXES) {
            const std::string ending = "iz" + suffix;
            // At least three letters must be left before the ending. Prize has five letters and
            // "ize" needs six, so it is skipped; realize has seven and goes on with the stem
            // "real".
            if (word.size() < ending.size() + 3 ||
                word.compare(word.size() - ending.size(), ending.size(), ending) != 0) {
                continue;
            }
            const std::string stem = word.substr(0, word.size() - ending.size());
            // One -ise form of the stem is enough to fail: for realize this looks up realise,
            // realised, realising, realisation and the rest of the family.
            for (const std::string other : SUFFIXES) {
                EXPECT_EQ(words.count(stem + "is" + other), 0u) << word << " beside " << stem + "is" + other;
            }
        }
    }
    for (const char* british : {"colour", "centre", "realise", "organisation", "synthesiser"}) {
        EXPECT_EQ(words.count(british), 1u) << british;
    }
    for (const char* american : {"color", "center", "realize", "organization"}) {
        EXPECT_EQ(words.count(american), 0u) << american;
    }
}

TEST_F(PackagedWordList, ChecksumFileMatches) {
    const std::string expected = read_file(LIST + ".sha256");
    // The layout sha256sum writes: 64 hex digits, two spaces, then the file name and a newline.
    ASSERT_EQ(expected.size(), 64u + 2u + std::string("en_gb_game.txt\n").size()) << expected;
    const std::string command = "sha256sum < '" + LIST + "'";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // One byte more than is read, all zero, so the 64 digits end in a terminator when turned into
    // a string below.
    char digest[65] = {};
    const std::size_t got = std::fread(digest, 1, 64, pipe);
    EXPECT_EQ(::pclose(pipe), 0);
    ASSERT_EQ(got, 64u);
    // The tool read standard input, so its own output does not carry the list's name; the name is
    // added here by hand.
    EXPECT_EQ(expected, std::string(digest) + "  en_gb_game.txt\n");
}

TEST_F(PackagedWordList, LicenceNoticeTravelsWithIt) {
    const std::string notice = read_file(LIST + ".LICENSE");
    EXPECT_NE(notice.find("SCOWL"), std::string::npos);
    EXPECT_NE(notice.find("Copyright 2000-2011 by Kevin Atkinson"), std::string::npos);
    EXPECT_NE(notice.find("Permission to use, copy, modify, distribute and sell"), std::string::npos);
}

TEST_F(PackagedWordList, LoadsWithPoolsBigEnoughForPlay) {
    DictionaryService dictionary(LIST);
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(dictionary.load_dictionary());
    // The loader's count can equal the number of lines only while the list has no repeats and no
    // word under three letters, which the earlier cases check.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Glimdrop dictionary loaded: " + std::to_string(words_->size()) + " words\n");

    // Sizes of a British list of everyday and less common words; far off means the build went wrong.
    EXPECT_GT(dictionary.valid_words.size(), 70000u);
    EXPECT_LT(dictionary.valid_words.size(), 85000u);
    EXPECT_GT(dictionary.five_word_pool.size(), 4500u);
    EXPECT_LT(dictionary.five_word_pool.size(), 5600u);
    EXPECT_GT(dictionary.long_word_pool.size(), 28000u);
    EXPECT_LT(dictionary.long_word_pool.size(), 36000u);

    for (const char* word : {"cat", "quest", "jazz", "glimmer", "colour"})
        EXPECT_TRUE(dictionary.is_valid_word(word)) << word;
    for (const char* word : {"qat", "xz", "zzzzz"}) EXPECT_FALSE(dictionary.is_valid_word(word)) << word;

    // A word spark's search and a letter-queue batch get all they ask for.
    RandomGenerator rng;
    // A fixed seed gives the same draws on every run, so a failure below can be repeated.
    rng.seed(20260101);
    const auto five = dictionary.sample_five_words(rng, 450);
    EXPECT_EQ(five.size(), 450u);
    EXPECT_EQ(std::set<std::string>(five.begin(), five.end()).size(), 450u);
    const auto batch = dictionary.sample_long_words(rng, 5);
    EXPECT_EQ(std::set<std::string>(batch.begin(), batch.end()).size(), 5u);
    for (const auto& word : batch) {
        // size() counts bytes, which equals letters here because the list holds only a to z. Six
        // to eight letters is the range of the long pool.
        EXPECT_TRUE(word.size() >= 6 && word.size() <= 8 && dictionary.is_valid_word(word)) << word;
    }
}

}  // namespace
}  // namespace glimdrop
