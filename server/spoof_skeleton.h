#pragma once

#include <unicode/unistr.h>
#include <unicode/uspoof.h>

namespace glimdrop {

// Unicode's look-alike rules (ICU's spoof checker): the skeleton that two names share when they
// look the same ("Αlice" with a Greek capital, "аре" in Cyrillic and "ape"), and whether a name
// mixes scripts in a way no single language writes. One checker serves every thread: ICU's
// checks on a configured checker may run concurrently.
class SpoofSkeleton {
public:
    static const SpoofSkeleton& instance();

    // The confusable skeleton of `text` (empty when ICU fails).
    icu::UnicodeString skeleton(const icu::UnicodeString& text) const;

    // Letters of scripts that no one language writes together (Latin with Cyrillic, say; Latin
    // with Han and Kana is fine), digits of two numbering systems, or marks that draw nothing.
    bool mixes_scripts(const icu::UnicodeString& text) const;
    bool hides_marks(const icu::UnicodeString& text) const;

    SpoofSkeleton(const SpoofSkeleton&) = delete;
    SpoofSkeleton& operator=(const SpoofSkeleton&) = delete;

private:
    SpoofSkeleton();
    ~SpoofSkeleton();
    int32_t check(const icu::UnicodeString& text) const;

    USpoofChecker* checker_ = nullptr;
};

}  // namespace glimdrop
