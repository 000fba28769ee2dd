#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace glimdrop {

// Writes a JSON value as compact text, byte for byte what nlohmann's dump() gives (with
// broken UTF-8 replaced by U+FFFD instead of failing), but several times faster on the save
// record, whose texts are nearly all short plain ASCII: those are copied straight through,
// and only a text that needs escaping, and every real number, goes through the library.
//
// Reals can also be written as a file had them: the library writes 1e2 back as 100.0 and
// 1e-7 as 1e-07, so a record read and written again could grow. Given the texts its reals were
// read from, the writer uses the shorter of the two.
// Real numbers as they were written, keyed by the bits of the value each one reads as.
using RealTexts = std::unordered_map<uint64_t, std::string>;

class CompactJsonWriter {
public:
    static void append(const nlohmann::json& value, std::string& out, const RealTexts* reals = nullptr);
    static std::string to_text(const nlohmann::json& value, const RealTexts* reals = nullptr);
    // Notes the text of one real number (as JSON writes it) under the value it reads as,
    // keeping the shortest text for each value.
    static void remember_real(std::string_view text, RealTexts& reals);
};

}  // namespace glimdrop
