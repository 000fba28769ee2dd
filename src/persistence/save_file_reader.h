#pragma once

#include <cstdint>
#include <filesystem>

#include <nlohmann/json.hpp>

namespace glimdrop {

// Reads the save file at start-up and, when it holds no record, moves it out of the way so
// that a player or support can still recover it.
class SaveFileReader {
public:
    // A real save file is a few tens of kilobytes; nothing near this size is one.
    static constexpr uintmax_t MAX_BYTES = 16u * 1024u * 1024u;
    // A record nests three levels deep; a file nesting deeper than this is not a record, and
    // refusing it keeps the recursive parts of the JSON library off a deep stack.
    static constexpr int MAX_DEPTH = 64;

    enum class Status {
        MISSING,   // no file at the path
        EMPTY,     // a file with nothing in it
        RECORD,    // a JSON object, in `record`
        UNUSABLE,  // a file that could not be read or does not hold a JSON object
    };

    struct Result {
        Status status = Status::MISSING;
        nlohmann::json record;
    };

    static Result read(const std::filesystem::path& path);

    // Whether a text nests lists and objects deeper than MAX_DEPTH (strings are skipped).
    static bool too_deep(std::string_view text);

    // Renames the file at `path` to "<path>.corrupt-<unix seconds>" (with "-2", "-3", ...
    // appended if that name is taken). False when it could not be moved.
    static bool set_aside(const std::filesystem::path& path, int64_t unix_seconds);
};

}  // namespace glimdrop
