#include "name_rules.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include <memory>

#include "spoof_skeleton.h"

namespace glimdrop {

namespace {

const char* const INVISIBLE = "Names cannot hold control or invisible characters. Please try another.";
const char* const BLANK = "Names cannot hold blank characters. Please try another.";
const char* const MARKS = "Names can have at most two accents on a letter. Please try another.";
const char* const UNKNOWN = "Names cannot hold characters that do not show. Please try another.";
const char* const SCRIPTS = "Names cannot mix letters of different alphabets. Please try another.";
const char* const LENGTH = "Names are 2 to 20 characters long. Please try another.";

constexpr UChar32 VARIATION_SELECTOR_16 = 0xFE0F;  // asks for the colour form of the emoji before it

bool is_mark(UChar32 c) { return (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0; }

// Characters that draw as an empty cell without being a space (spaces of every width fold to
// the plain one, so they are compared as one), or break the line.
bool draws_blank(UChar32 c) {
    if (u_charType(c) == U_SPACE_SEPARATOR) return false;
    return u_isUWhiteSpace(c) || c == 0x2800 /* braille blank */ || c == 0x3164 || c == 0xFFA0 /* Hangul fillers */ ||
           c == 0x115F || c == 0x1160;
}

}  // namespace

int32_t NameRules::visible_length(const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> clusters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return text.countChar32();
    clusters->setText(text);
    int32_t count = 0;
    clusters->first();
    while (clusters->next() != icu::BreakIterator::DONE) ++count;
    return count;
}

const char* NameRules::refusal(const icu::UnicodeString& trimmed) {
    // Marks are counted decomposed, so a letter that comes with its accent counts them too.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::UnicodeString text = U_SUCCESS(status) ? nfd->normalize(trimmed, status) : trimmed;
    if (U_FAILURE(status)) return UNKNOWN;
    UChar32 previous = 0;
    int marks = 0;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 c = text.char32At(i);
        const int8_t type = u_charType(c);
        // A colour selector is part of the emoji it follows; anywhere else it only hides.
        const bool emoji_form =
            c == VARIATION_SELECTOR_16 && u_hasBinaryProperty(previous, UCHAR_EXTENDED_PICTOGRAPHIC);
        if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR ||
            (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) && !emoji_form && !draws_blank(c))) {
            return INVISIBLE;
        }
        if (draws_blank(c)) return BLANK;
        if (type == U_UNASSIGNED || type == U_PRIVATE_USE_CHAR || type == U_SURROGATE) return UNKNOWN;
        if (is_mark(c) && !emoji_form) {
            // A mark needs a letter (or digit, or symbol) to sit on, and a few at most.
            if (i == 0 || u_charType(previous) == U_SPACE_SEPARATOR || ++marks > MAX_MARKS) return MARKS;
        } else if (!emoji_form) {
            marks = 0;
        }
        if (!emoji_form) previous = c;
    }
    const int32_t length = visible_length(trimmed);
    if (length < MIN_LENGTH || length > MAX_LENGTH) return LENGTH;
    if (SpoofSkeleton::instance().hides_marks(trimmed)) return INVISIBLE;
    if (SpoofSkeleton::instance().mixes_scripts(trimmed)) return SCRIPTS;
    return nullptr;
}

}  // namespace glimdrop
