#include "player_name.h"

#include "network/leaderboard_protocol.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace glimdrop {

namespace {

bool is_stand_in_form(const std::string& key) {
    if (key.size() != 11 || key.rfind("player ", 0) != 0) return false;
    for (size_t i = 7; i < key.size(); ++i) {
        const char c = key[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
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

    int32_t length = 0;
    for (int32_t i = 0; i < trimmed.length(); i = trimmed.moveIndex32(i, 1)) {
        const UChar32 c = trimmed.char32At(i);
        const int8_t type = u_charType(c);
        if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR) {
            return refuse("Names cannot hold control or invisible characters. Please try another.");
        }
        ++length;
    }
    std::string trimmed_utf8;
    trimmed.toUTF8String(trimmed_utf8);
    if (length < MIN_LENGTH || length > MAX_LENGTH || !LeaderboardProtocol::is_valid_name(trimmed_utf8)) {
        return refuse("Names are 2 to 20 characters long. Please try another.");
    }

    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status)) return refuse("Could not check that name. Please try again.");
    icu::UnicodeString folded = nfkc->normalize(trimmed, status);
    folded.foldCase();
    folded = nfkc->normalize(folded, status);
    if (U_FAILURE(status)) return refuse("Could not check that name. Please try again.");

    PlayerName name;
    name.valid = true;
    trimmed.toUTF8String(name.display);
    folded.toUTF8String(name.key);
    name.reserved = is_stand_in_form(name.key);
    return name;
}

std::string stand_in_name(const std::string& player_key) { return "Player " + player_key.substr(0, 4); }

}  // namespace glimdrop
