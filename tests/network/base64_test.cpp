// The run log's travel form: every byte string comes back whole, and a text that is not
// canonical base64 is refused rather than read as something else.
#include <gtest/gtest.h>

#include "network/base64.h"

namespace glimdrop {
namespace {

TEST(Base64, EncodesTheStandardAlphabetWithPaddingAndRoundTripsEveryByte) {
    EXPECT_EQ(Base64::encode(""), "");
    EXPECT_EQ(Base64::encode("f"), "Zg==");
    EXPECT_EQ(Base64::encode("fo"), "Zm8=");
    EXPECT_EQ(Base64::encode("foo"), "Zm9v");
    EXPECT_EQ(Base64::encode("foobar"), "Zm9vYmFy");
    EXPECT_EQ(Base64::encode("\xfb\xff"), "+/8=");
    std::string every;
    for (int i = 0; i < 256; ++i) every += static_cast<char>(i);
    for (size_t length = 0; length <= every.size(); length += 37) {
        const std::string bytes = every.substr(0, length) + std::string(length % 3, '\0');
        EXPECT_EQ(Base64::decode(Base64::encode(bytes)), bytes) << length;
    }
}

TEST(Base64, RefusesWhatIsNotCanonicalBase64) {
    for (const char* text :
         {"Zg=", "Zg", "Z===", "Zh==", "Zm9=", "Zg==Zg==", "Zm9v\n", "Zm 9", "Zm9v-_==", "====", "=Zm9"}) {
        EXPECT_FALSE(Base64::decode(text)) << text;
    }
}

}  // namespace
}  // namespace glimdrop
