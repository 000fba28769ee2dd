/*
 * Checks that word_text counts UTF-8 characters rather than bytes and changes the case of ASCII
 * letters alone.
 */
#include "base/word_text.h"

#include <gtest/gtest.h>

namespace glimdrop {
namespace {

TEST(WordText, CharactersAreCountedByTheBytesThatStartThem) {
    EXPECT_EQ(word_text::character_count(""), 0);
    EXPECT_EQ(word_text::character_count("QUIZ"), 4);
    // Eight bytes, four characters: ë takes two bytes and the fox four.
    EXPECT_EQ(word_text::character_count("Zoë🦊"), 4);
}

TEST(WordText, OnlyAsciiLettersChangeCase) {
    EXPECT_EQ(word_text::upper("quartz-ë1"), "QUARTZ-ë1");
    EXPECT_EQ(word_text::lower("QUARTZ-Ë1"), "quartz-Ë1");
    EXPECT_EQ(word_text::lower(word_text::upper("storm")), "storm");
}

}  // namespace
}  // namespace glimdrop
