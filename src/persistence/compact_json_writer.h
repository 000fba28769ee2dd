#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace glimdrop {

// Writes a JSON value as compact text, byte for byte what nlohmann's dump() gives (with
// broken UTF-8 replaced by U+FFFD instead of failing), but several times faster on the save
// record, whose texts are nearly all short plain ASCII: those are copied straight through,
// and only a text that needs escaping, and every real number, goes through the library.
class CompactJsonWriter {
public:
    static void append(const nlohmann::json& value, std::string& out);
    static std::string to_text(const nlohmann::json& value);
};

}  // namespace glimdrop
