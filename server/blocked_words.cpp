/*
 * Decides whether a name holds a blocked word. The list is case folded and turned into look-alike
 * skeletons once; a name arrives already folded, gets its skeleton here and is looked up in that
 * set. Both sides must go through the same steps, or equal words would stop matching.
 */
#include "blocked_words.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include "spoof_skeleton.h"

namespace glimdrop {

extern const char* const BLOCKED_WORDS_TEXT;  // generated from tools/blocked_words.txt

namespace {

bool is_word_character(UChar32 c) { return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK)) != 0; }

}  // namespace

const BlockedWords& BlockedWords::standard() {
    static const BlockedWords words(BLOCKED_WORDS_TEXT);
    return words;
}

BlockedWords::BlockedWords(std::string_view list) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    while (!list.empty()) {
        const size_t end = list.find('\n');
        std::string_view line = list.substr(0, end);
        // Without a last newline end is npos, and the whole rest is consumed so that the loop
        // ends.
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        // The status test has to come before fold is used below.
        if (line.empty() || line.front() == '#' || U_FAILURE(status)) continue;
        const icu::UnicodeString word = fold->normalize(icu::UnicodeString::fromUTF8(line), status);
        std::string key;
        SpoofSkeleton::instance().skeleton(word).toUTF8String(key);
        if (!key.empty()) skeletons_.insert(std::move(key));
    }
}

bool BlockedWords::is_blocked(const icu::UnicodeString& word) const {
    if (word.isEmpty()) return false;
    std::string key;
    SpoofSkeleton::instance().skeleton(word).toUTF8String(key);
    return skeletons_.count(key) > 0;
}

bool BlockedWords::blocks(const icu::UnicodeString& folded) const {
    icu::UnicodeString word, whole;
    for (int32_t i = 0; i < folded.length(); i = folded.moveIndex32(i, 1)) {
        const UChar32 c = folded.char32At(i);
        // "b.a-d" is tested as b, a and d, and at the end as the whole bad.
        if (is_word_character(c)) {
            word.append(c);
            whole.append(c);
        } else {
            if (is_blocked(word)) return true;
            word.remove();
        }
    }
    // A last word with no separator after it has not been tested yet.
    return is_blocked(word) || is_blocked(whole);
}

}  // namespace glimdrop
