#include "player_name.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "blocked_words.h"
#include "name_rules.h"
#include "spoof_skeleton.h"

namespace glimdrop {

namespace {

// "player " and 4 to 13 hexadecimal digits, as the skeleton draws them ("0" as "O", "1" as "l"),
// or letters that pass for those digits ("o").
bool is_stand_in_form(const std::string& skeleton) {
    const std::string prefix = "player ";
    if (skeleton.rfind(prefix, 0) != 0) return false;
    const size_t digits = skeleton.size() - prefix.size();
    if (digits < 4 || digits > 13) return false;
    for (size_t i = prefix.size(); i < skeleton.size(); ++i) {
        const char c = skeleton[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == 'O' || c == 'o' || c == 'l')) return false;
    }
    return true;
}

PlayerName refuse(const char* why) {
    PlayerName name;
    name.error = why;
    return name;
}

}  // namespace

PlayerName PlayerName::check(const std::string& utf8) {
    // ICU turns ill-formed bytes into U+FFFD; comparing the round trip tells them apart.
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    std::string round_trip;
    text.toUTF8String(round_trip);
    if (round_trip != utf8) return refuse("That name is not valid text. Please try another.");

    // Trim white space at both ends, in code points.
    int32_t start = 0, end = text.length();
    while (start < end && u_isUWhiteSpace(text.char32At(start))) start = text.moveIndex32(start, 1);
    while (end > start) {
        const int32_t before = text.moveIndex32(end, -1);
        if (!u_isUWhiteSpace(text.char32At(before))) break;
        end = before;
    }
    icu::UnicodeString trimmed(text, start, end - start);
    if (const char* why = NameRules::refusal(trimmed)) return refuse(why);

    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status)) return refuse("Could not check that name. Please try again.");
    const icu::UnicodeString folded = fold->normalize(trimmed, status);
    if (U_FAILURE(status)) return refuse("Could not check that name. Please try again.");
    // Wide spaces fold to plain ones: "Player\u3000\u30001a2b" must not pass for two spaces' worth.
    if (folded.indexOf(u"  ") >= 0) return refuse("Names cannot hold two spaces in a row. Please try another.");
    if (BlockedWords::standard().blocks(folded)) return refuse("That name is not allowed. Please try another.");
    const icu::UnicodeString skeleton = SpoofSkeleton::instance().skeleton(folded);
    // As shown: compatibility forms (full width) drawn plainly, the case kept. In capitals: the
    // root locale's upper case, so no language's own rules (a Turkish dotted I) come in.
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status)) return refuse("Could not check that name. Please try again.");
    const icu::UnicodeString shown_form = nfkc->normalize(trimmed, status);
    if (U_FAILURE(status)) return refuse("Could not check that name. Please try again.");
    icu::UnicodeString capitals_form = shown_form;
    capitals_form.toUpper(icu::Locale::getRoot());
    const icu::UnicodeString shown = SpoofSkeleton::instance().skeleton(shown_form);
    const icu::UnicodeString capitals = SpoofSkeleton::instance().skeleton(capitals_form);
    if (skeleton.isEmpty() || shown.isEmpty() || capitals.isEmpty()) {
        return refuse("Could not check that name. Please try again.");
    }

    PlayerName name;
    name.valid = true;
    trimmed.toUTF8String(name.display);
    skeleton.toUTF8String(name.key);
    shown.toUTF8String(name.shown_key);
    capitals.toUTF8String(name.capitals_key);
    // "PIayer 1a2b" with a capital I draws as a stand-in too, though it folds to "piayer".
    icu::UnicodeString shown_folded = fold->normalize(shown, status);
    std::string shown_folded_utf8;
    shown_folded.toUTF8String(shown_folded_utf8);
    name.reserved = is_stand_in_form(name.key) || (U_SUCCESS(status) && is_stand_in_form(shown_folded_utf8));
    return name;
}

std::string PlayerName::store_key() const {
    return key + SHOWN_SEPARATOR + shown_key + CAPITALS_SEPARATOR + capitals_key;
}

bool PlayerName::clashes_with(const PlayerName& other) const {
    return key == other.key || shown_key == other.shown_key || capitals_key == other.capitals_key;
}

std::string stand_in_name(const std::string& player_key) { return "Player " + player_key.substr(0, 4); }

}  // namespace glimdrop
