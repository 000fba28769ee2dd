// Display names against look-alikes, names that draw nothing, and blocked words.
#include <gtest/gtest.h>

#include <unicode/normalizer2.h>

#include <string>

#include "blocked_words.h"
#include "name_rekey.h"
#include "name_rules.h"
#include "player_key.h"
#include "player_name.h"

namespace glimdrop {
namespace {

// Repeats whole byte sequences, so no UTF-8 character is cut: "e\xcc\x81" twenty times is 60
// bytes, 40 code points and 20 characters as a reader counts them.
std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Runs PlayerName::check over a table of names. The refused rows are grouped by the rule they
// break, and the kept rows guard against a rule that grows too strict, such as one against mixed
// scripts that would also refuse Han with Latin.
TEST(NameLookAlikes, RefusesWhatHidesOrDrawsNothingAndKeepsEveryLanguagesNames) {
    // Some literals are split in two because a \x escape takes in as many hex digits as follow it.
    // In "\x81" "e" the break keeps the e a letter; joined, the compiler would read \x81e.
    struct Case {
        std::string text;
        bool valid;
        const char* why;
    } cases[] = {
        // Refused: look-alike letters of another script among Latin ones.
        {"\xd0\x90lice", false, "Cyrillic capital A"},
        {"\xd0\xb0lice", false, "Cyrillic small a"},
        {"\xce\x91lice", false, "Greek capital Alpha"},
        {"Ali\xd1\x81"
         "e",
         false, "Cyrillic es for c"},
        {"Alice\xd9\xa1", false, "an Arabic-Indic digit after Latin letters"},
        {"\xd9\xa1"
         "1",
         false, "digits of two numbering systems"},
        // Refused: invisible characters inside a name.
        {"Ali\xcd\x8f"
         "ce",
         false, "combining grapheme joiner U+034F"},
        {"Alice\xef\xb8\x8f", false, "variation selector U+FE0F after a letter"},
        {"Ali\xe3\x85\xa4"
         "ce",
         false, "Hangul filler U+3164"},
        {"Ali\xe2\xa0\x80"
         "ce",
         false, "braille blank U+2800"},
        {"Ali\xe1\x85\x9f"
         "ce",
         false, "Hangul choseong filler U+115F"},
        {"Ali\xef\xbe\xa0"
         "ce",
         false, "half-width Hangul filler U+FFA0"},
        {"Ali\xe2\x81\xa4"
         "ce",
         false, "invisible plus U+2064"},
        {"Ali\xe2\x80\xa8"
         "ce",
         false, "line separator"},
        {"Ali\xf3\xa0\x80\x81"
         "ce",
         false, "language tag U+E0001"},
        {"Ali\xee\x80\x80"
         "ce",
         false, "private use U+E000"},
        {"Ali\xf0\xb0\x80\x80"
         "ce\xcd\xb8",
         false, "unassigned code points"},
        // Refused: names that draw nothing.
        {"\xe3\x85\xa4\xe3\x85\xa4\xe3\x85\xa4", false, "three Hangul fillers"},
        {"\xe2\xa0\x80\xe2\xa0\x80\xe2\xa0\x80", false, "three braille blanks"},
        // Refused: towers of marks, and marks on nothing.
        {"Ze" + repeat("\xcc\x81", 3), false, "three acutes on one letter"},
        {"Z" + repeat("\xcd\x93\xcc\x88\xcc\x87", 5) + "algo", false, "a tower of fifteen marks"},
        {"\xc3\xa9\xcc\x81\xcc\x81", false, "a composed letter and two more marks"},
        {"\xcc\x81"
         "Alice",
         false, "a mark with no letter under it"},
        {"Al \xcc\x81"
         "ice",
         false, "a mark on a space"},
        {"Ni\xcc\x81\xcc\x81", false, "the same mark twice draws once"},
        // Refused: two spaces in a row, of any width.
        {"Player  1a2b", false, "two spaces"},
        {"Mr \xe3\x80\x80Ninja", false, "a space and an ideographic space"},
        // Length in what a reader counts.
        {repeat("e\xcc\x81", 20), true, "twenty accented letters, forty code points"},
        {repeat("e\xcc\x81", 21), false, "twenty-one accented letters"},
        {repeat("\xf0\x9f\x87\xac\xf0\x9f\x87\xa7", 10), true, "ten flags, twenty code points"},
        {"e\xcc\x81", false, "one accented letter is one character"},
        // Kept: names as their languages write them.
        {"Zo\xc3\xab", true, "Zo\xc3\xab"},
        {"Zoe\xcc\x88", true, "Zoë decomposed"},
        {"Jos\xc3\xa9", true, "José"},
        {"\xc3\x9cnal", true, "Ünal"},
        {"\xc5\x81ukasz", true, "Łukasz"},
        {"Nguy\xe1\xbb\x85n", true, "Nguyễn"},
        {"Nguye\xcc\x82\xcc\x83n", true, "Nguyễn decomposed: two marks"},
        {"\xe4\xbd\x90\xe8\x97\xa4", true, "佐藤"},
        {"\xe4\xbd\x90\xe8\x97\xa4\xe3\x80\x80\xe5\xa4\xaa\xe9\x83\x8e", true, "佐藤 太郎 with an ideographic space"},
        {"\xe6\x9d\xb1\xe4\xba\xac Tokyo", true, "Han with Latin, as Japanese writes"},
        {"\xe3\x81\x95\xe3\x81\x8f\xe3\x82\x89\xe6\x9c\xa8", true, "Hiragana with Han"},
        {"\xd8\xa3\xd8\xad\xd9\x85\xd8\xaf", true, "Ahmed in Arabic script"},
        {"\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd", true, "Иван"},
        {"\xce\x9d\xce\xaf\xce\xba\xce\xbf\xcf\x82", true, "Νίκος"},
        {"\xe0\xa4\x85\xe0\xa4\xae\xe0\xa4\xbf\xe0\xa4\xa4", true, "Amit in Devanagari"},
        {"\xea\xb9\x80\xec\xb2\xa0\xec\x88\x98", true, "a Korean name"},
        {"Ace \xf0\x9f\x98\x80", true, "an emoji within the length"},
        {"Love\xe2\x9d\xa4\xef\xb8\x8f", true, "a heart in its colour form (U+FE0F after the emoji)"},
        {"Mr. O'Neil-99", true, "punctuation and digits"},
    };
    // The reason is printed and not the name, since many of these names draw nothing or look like
    // a plain "Alice". A refusal must also carry a message.
    for (const Case& c : cases) {
        const PlayerName name = PlayerName::check(c.text);
        EXPECT_EQ(name.valid, c.valid) << c.why << ": " << name.error;
        if (!c.valid) {
            EXPECT_FALSE(name.error.empty()) << c.why;
        }
    }
}

// The key is what makes two spellings one name. The Cyrillic and Greek rows are written in one
// script throughout, so the rule against mixed scripts lets them pass, and the key alone has to
// show that they look Latin.
TEST(NameLookAlikes, NamesThatLookTheSameShareOneKey) {
    // Insists that the name is valid before its key is used, so a pair cannot pass merely because
    // both names were refused.
    const auto key = [](const std::string& text) {
        const PlayerName name = PlayerName::check(text);
        EXPECT_TRUE(name.valid) << text << ": " << name.error;
        return name.key;
    };
    // The key folds case first and then replaces look-alikes. "MrNinja" becomes "mrninja", and as
    // "m" is treated like "rn" it ends up as "rnrninja", the same as the other name. Accents
    // count: "Zoë" matches its decomposed form but not "Zoe".
    struct Pair {
        std::string a, b;
        bool same;
    } pairs[] = {
        {"Alice", "ALICE", true},
        {"\xd0\xb0\xd1\x80\xd0\xb5", "ape", true},                   // Cyrillic "аре"
        {"\xce\xbf\xcf\x81\xce\xbf", "opo", true},                   // Greek "ορο"
        {"\xef\xbc\xa1lice", "Alice", true},                         // full-width A
        {"MrNinja", "rnrninja", true},                               // "m" and "rn"
        {"Zo\xc3\xab", "Zoe\xcc\x88", true},                         // composed or not
        {"Love\xe2\x9d\xa4\xef\xb8\x8f", "Love\xe2\x9d\xa4", true},  // with or without the colour form
        {"Zo\xc3\xab", "Zoe", false},
        {"Alice", "Alicia", false},
        {"Jos\xc3\xa9", "Jose", false},
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(key(p.a) == key(p.b), p.same) << p.a << " / " << p.b;
    }
}

// Look-alikes that live in the capitals, which folding first would hide, and names a reader
// tells apart, which must stay two names. Each kind of key is compared only with its own kind.
TEST(NameLookAlikes, NamesThatLookAlikeInAnyCaseClashAndDistinctOnesDoNot) {
    // Returns the whole PlayerName, because clashes_with compares more than the one folded key.
    const auto check = [](const std::string& text) {
        const PlayerName name = PlayerName::check(text);
        EXPECT_TRUE(name.valid) << text << ": " << name.error;
        return name;
    };
    struct Pair {
        std::string a, b;
        bool clash;
        const char* why;
    } pairs[] = {
        {"AIice", "Alice", true, "a capital I for the l, as shown"},
        {"BiII", "Bill", true, "two capital I for the l's"},
        {"Bi11", "Bill", true, "ones for the l's (folded, as before)"},
        {"\xce\x9a\xce\x91\xce\xa4\xce\x95", "KATE", true, "Greek capitals ΚΑΤΕ, as shown"},
        {"\xce\x9a\xce\x91\xce\xa4\xce\x95", "Kate", true, "Greek capitals ΚΑΤΕ, in capitals"},
        {"\xce\x9f\xce\xa4\xce\x9f", "oto", true, "Greek capitals ΟΤΟ"},
        {"B0b", "Bob", true, "a zero for the o, in capitals"},
        {"Alice", "ALICE", true, "case alone"},
        {"\xef\xbc\xa1lice", "AIice", true, "full width, then a capital I"},
        {"Ali", "All", false, "i and l"},
        {"ALI", "ALL", false, "a capital I and a capital L"},
        {"Eli", "Ell", false, "i and l at the end"},
        {"Ian", "Lan", false, "Ian looks like lan, which is Lan in another case: not one name"},
        {"Dave", "Dane", false, "v and n"},
        {"Bill", "Billy", false, "one letter more"},
        {"Alice", "Alicia", false, "another name"},
        {"\xce\x9d\xce\xaf\xce\xba\xce\xbf\xcf\x82", "Nikos", false, "Νίκος: the Greek accent and final sigma show"},
    };
    // Asked both ways round, since the answer must not depend on which of the two names was taken
    // first.
    for (const Pair& p : pairs) {
        const PlayerName a = check(p.a), b = check(p.b);
        EXPECT_EQ(a.clashes_with(b), p.clash) << p.a << " / " << p.b << ": " << p.why;
        EXPECT_EQ(b.clashes_with(a), p.clash) << p.b << " / " << p.a << ": " << p.why;
    }
}

TEST(NameLookAlikes, TheStandInFormIsKeptBackHoweverItIsDrawn) {
    // The form is judged by how it is drawn. "O0l1" counts as four hex digits because O passes for
    // 0 and l for 1, and "PIayer" begins like "Player" because of its capital I.
    for (const char* form :
         {"Player 1a2b", "PLAYER 1A2B", "Player 0a1b", "Player O0l1", "Player 1a2b3c4d5e6f7", "\xef\xbc\xb0layer 1a2b",
          "Player\xe3\x80\x80"
          "1a2b",
          "PIayer 1a2b"}) {
        const PlayerName name = PlayerName::check(form);
        EXPECT_TRUE(name.valid) << form;
        EXPECT_TRUE(name.reserved) << form;
    }
    // The edges of the form: a space, then 4 to 13 hex digits. "1a2" has 3, "1a2b3c4d5e6f78" has
    // 14, "1a2bg" ends in a letter that is no hex digit, and "Player1a2b" lacks the space. With 13
    // digits the form is 20 characters long, the most a name may have.
    for (const char* free : {"Player One", "Player 1a2", "Player 1a2bg", "Player 1a2b3c4d5e6f78", "Player1a2b"}) {
        EXPECT_FALSE(PlayerName::check(free).reserved) << free;
    }
}

// A blocked word counts when it is one of the name's words, or when the whole name comes to it
// once spaces, punctuation and digits are left out. It does not count inside a longer word, which
// is what keeps the place names and surnames below.
TEST(NameBlockedWords, RefusesAWordOrTheWholeNameButNotALongerWord) {
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {
        // Refused: a blocked word alone, among others, hidden by spaces, punctuation, case or width.
        {"fuck", false},
        {"FUCK", false},
        {"Fuck You", false},
        {"You Wanker", false},
        {"wanker99", false},
        {"f4u4c4k", false},
        {"fu ck", false},
        {"f.u.c.k", false},
        {"F_U_C_K", false},
        {"sh-it", false},
        {"\xef\xbd\x86\xef\xbd\x95\xef\xbd\x83\xef\xbd\x8b", false},  // full-width
        {"\xd1\x95hit", false},                                       // Cyrillic dze for s
        {"Big Twat", false},
        {"bull shit", false},
        // Kept: innocent names that hold a blocked word inside a longer one.
        {"Scunthorpe", true},
        {"Arsenal", true},
        {"Grape Juice", true},
        {"Therapist", true},
        {"Cockburn", true},
        {"Shitake Sam", true},
        {"Penistone", true},
        {"Hancock", true},
        {"Sussex Fan", true},
        {"Buggy", true},
        {"Spice Girl", true},
        {"Cumbria", true},
        {"Assassin", true},
        {"Matsushita", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerName::check(c.text).valid, c.valid) << c.text;
    }
    // Players read this text, so it is fixed to the letter. It does not repeat the word.
    EXPECT_EQ(PlayerName::check("fuck").error, "That name is not allowed. Please try another.");
}

// Uses a small list of its own, so the matching is tested apart from the words the game ships
// with.
TEST(NameBlockedWords, ComparesOnSkeletonsOfAnyList) {
    // One status serves the lookup and each normalize call. ICU functions do nothing once it holds
    // a failure, so an early error carries through to the checks below.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    // blocks() is given text that is already folded, so "APE" arrives as "ape". The normalizer
    // belongs to ICU and must not be deleted.
    const auto folded = [&](const char* text) { return fold->normalize(icu::UnicodeString::fromUTF8(text), status); };
    // One word to a line, with a comment, an empty line, a Windows line end and spaces around a
    // word. If the \r or the spaces were kept, "ape" and "moon" would match nothing.
    const BlockedWords words("# a comment\n\nape\r\n  moon  \n");
    EXPECT_TRUE(words.blocks(folded("APE")));
    EXPECT_TRUE(words.blocks(folded("\xd0\xb0\xd1\x80\xd0\xb5")));  // Cyrillic look-alike
    EXPECT_TRUE(words.blocks(folded("Blue Moon")));
    EXPECT_TRUE(words.blocks(folded("m.o.o.n")));
    EXPECT_FALSE(words.blocks(folded("Apex")));
    // The comment line must not become an entry, and, in the next check, the blank line must not
    // turn into an empty word that matches empty text.
    EXPECT_FALSE(words.blocks(folded("a comment")));
    EXPECT_FALSE(words.blocks(folded("")));
}

// rekey_names answers with one change for each row, in the order given, and an earlier row wins
// over a later one that clashes. A name that is no longer allowed, or has lost to an earlier one,
// is replaced by "Player " and the first 13 characters of the player's key.
TEST(NameRekey, OldNamesTakeTodaysKeysAndLookAlikesOrBannedNamesGiveWay) {
    const std::string a = player_key("000000000000000a"), b = player_key("000000000000000b"),
                      c = player_key("000000000000000c"), d = player_key("000000000000000d");
    const std::vector<NameChange> changes =
        rekey_names({{a, "Alice"}, {b, "\xd0\x90lice"}, {c, "ALICE2"}, {d, "fuck"}});
    // Stops on a wrong count, since the rows are read by index below.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].name, "Alice");
    // Compared with the key a newly chosen name would get, so that old rows and new names clash by
    // the same rules.
    EXPECT_EQ(changes[0].name_key, PlayerName::check("Alice").store_key());
    EXPECT_EQ(changes[1].name, "Player " + b.substr(0, 13));  // mixed scripts: no longer a name
    EXPECT_EQ(changes[1].name_key, stand_in_key(changes[1].name));
    EXPECT_EQ(changes[2].name, "ALICE2");
    EXPECT_EQ(changes[3].name, "Player " + d.substr(0, 13));
    // Both names are valid here, so the order alone decides: the second row gives way. In the list
    // above "ALICE2" stays, being a different name.
    EXPECT_EQ(rekey_names({{a, "Alice"}, {b, "ALICE"}})[1].name, "Player " + b.substr(0, 13));
    EXPECT_EQ(stand_in_key("Player 1a2B"), "\x01player 1a2b");
}

TEST(NameRekey, LookAlikesAcrossCaseGiveWayAndAHeldNameKeepsItsRow) {
    const std::string a = player_key("000000000000000a"), b = player_key("000000000000000b");
    const std::vector<NameChange> changes =
        rekey_names({{a, "Alice"}, {b, "AIice"}, {"held:aiice", "AIice"}, {"held:bob", "Bob"}});
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].name_key, PlayerName::check("Alice").store_key());
    EXPECT_EQ(changes[1].name, "Player " + b.substr(0, 13));
    // The hold looks like Alice, so it claims nothing, but its row stays for the operator.
    EXPECT_EQ(changes[2].name, "AIice");
    // This key is made from the row's own key behind \x01 and not from the name, so the hold does
    // not compete with Alice for the name's key.
    EXPECT_EQ(changes[2].name_key, "\x01held:aiice");
    // No row clashes with this hold, so it takes Bob's ordinary key and goes on keeping that name
    // back.
    EXPECT_EQ(changes[3].name_key, PlayerName::check("Bob").store_key());
}

}  // namespace
}  // namespace glimdrop
