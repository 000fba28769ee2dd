#include "spoof_skeleton.h"

namespace glimdrop {

SpoofSkeleton::SpoofSkeleton() {
    UErrorCode status = U_ZERO_ERROR;
    checker_ = uspoof_open(&status);
    uspoof_setChecks(checker_, USPOOF_RESTRICTION_LEVEL | USPOOF_MIXED_NUMBERS | USPOOF_INVISIBLE, &status);
    // One script, or the combinations that Japanese, Chinese and Korean write with Latin.
    uspoof_setRestrictionLevel(checker_, USPOOF_HIGHLY_RESTRICTIVE);
    if (U_FAILURE(status)) {
        uspoof_close(checker_);
        checker_ = nullptr;
    }
}

SpoofSkeleton::~SpoofSkeleton() { uspoof_close(checker_); }

const SpoofSkeleton& SpoofSkeleton::instance() {
    static const SpoofSkeleton checker;
    return checker;
}

icu::UnicodeString SpoofSkeleton::skeleton(const icu::UnicodeString& text) const {
    icu::UnicodeString out;
    if (!checker_) return out;
    UErrorCode status = U_ZERO_ERROR;
    uspoof_getSkeletonUnicodeString(checker_, 0, text, out, &status);
    return U_FAILURE(status) ? icu::UnicodeString() : out;
}

// The failed checks, or all of them when the checker could not be made (a name is refused
// rather than let through unchecked).
int32_t SpoofSkeleton::check(const icu::UnicodeString& text) const {
    if (!checker_) return USPOOF_ALL_CHECKS;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t failed = uspoof_checkUnicodeString(checker_, text, nullptr, &status);
    return U_FAILURE(status) ? USPOOF_ALL_CHECKS : failed;
}

bool SpoofSkeleton::mixes_scripts(const icu::UnicodeString& text) const {
    return (check(text) & (USPOOF_RESTRICTION_LEVEL | USPOOF_MIXED_NUMBERS)) != 0;
}

bool SpoofSkeleton::hides_marks(const icu::UnicodeString& text) const { return (check(text) & USPOOF_INVISIBLE) != 0; }

}  // namespace glimdrop
