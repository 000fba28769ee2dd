#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glimdrop {

// Standard base64 (RFC 4648, with '=' padding, no line breaks): how a run log travels inside
// the leaderboard's JSON bodies.
class Base64 {
public:
    static std::string encode(std::string_view bytes);
    // Nothing when the text is not canonical base64: a character outside the alphabet, a
    // length that is not a multiple of four, padding anywhere but the end, or padding bits set.
    static std::optional<std::string> decode(std::string_view text);
};

}  // namespace glimdrop
