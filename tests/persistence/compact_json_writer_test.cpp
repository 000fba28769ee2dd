/*
 * Checks CompactJsonWriter against nlohmann::json's own dump, byte for byte, over edge-case
 * values, then for text that is not valid UTF-8 and for appending to a string that already has
 * content. The library serves as the reference, so few expected texts are spelled out.
 */
#include <limits>

#include <gtest/gtest.h>

#include "base/compact_json_writer.h"

namespace glimdrop {
namespace {

using nlohmann::json;

TEST(CompactJsonWriter, WritesExactlyWhatTheLibraryWrites) {
    const json values[] = {
        json::object(),
        json::array(),
        nullptr,
        true,
        false,
        0,
        -1,
        std::numeric_limits<int64_t>::min(),
        std::numeric_limits<int64_t>::max(),
        std::numeric_limits<uint64_t>::max(),
        600.0,
        0.1,
        -2.5e-300,
        1e300,
        "",
        "plain words",
        "quote \" and backslash \\",
        "tab\tnew line\ncarriage\rbell\x07 delete\x7f",
        "Zoë Ångström 🦊",
        json::parse(R"({"b":[1,{"c":null,"a":[true,2.5,"x"]}],"a":{},"é":"\u0001"})"),
        json::parse(R"([[[[[]]]],{"z":{"y":{"x":-0.0}}}])"),
    };
    for (const auto& value : values) {
        // The value's own dump is printed on failure, since the loop alone would not tell which
        // one broke.
        EXPECT_EQ(CompactJsonWriter::to_text(value), value.dump()) << value.dump();
        EXPECT_EQ(json::parse(CompactJsonWriter::to_text(value)), value) << value.dump();
    }
}

TEST(CompactJsonWriter, BrokenUtf8BecomesAReplacementCharacter) {
    // A lone 0xff in a value and a cut-off two-byte sequence in a key, so both places are covered.
    const json record = {{"player_name", "Ann\xff"}, {"ok\xc3", 1}};
    const std::string text = CompactJsonWriter::to_text(record);
    EXPECT_EQ(text, record.dump(-1, ' ', false, json::error_handler_t::replace));
    // With exceptions off, bad text gives a discarded value, which the is_object check catches.
    const json back = json::parse(text, nullptr, false);
    ASSERT_TRUE(back.is_object());
    EXPECT_EQ(back["player_name"], "Ann\xef\xbf\xbd");
}

TEST(CompactJsonWriter, AppendsToWhatIsAlreadyThere) {
    std::string out = "x";
    CompactJsonWriter::append(json::array({1, "a"}), out);
    EXPECT_EQ(out, R"(x[1,"a"])");
}

}  // namespace
}  // namespace glimdrop
