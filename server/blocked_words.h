#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include <unicode/unistr.h>

namespace glimdrop {

// Words no name may be: the same list that keeps them out of the game's dictionary
// (tools/blocked_words.txt, built into the server). Compared on look-alike skeletons, so
// "ѕhit" with a Cyrillic letter is the word it looks like.
class BlockedWords {
public:
    // The built-in list.
    static const BlockedWords& standard();

    // One word a line; blank lines and lines starting with '#' are skipped.
    explicit BlockedWords(std::string_view list);

    // True when one of the name's words (runs of letters and their marks), or the whole name
    // with everything else (spaces, punctuation, digits) taken out, is a blocked word. A blocked word inside a longer
    // word does not count. `folded` is the name after NFKC case folding.
    bool blocks(const icu::UnicodeString& folded) const;

private:
    bool is_blocked(const icu::UnicodeString& word) const;

    std::unordered_set<std::string> skeletons_;
};

}  // namespace glimdrop
