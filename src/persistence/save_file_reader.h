#pragma once

#include <cstdint>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "base/compact_json_writer.h"

namespace glimdrop {

// Reads the save file at start-up and, when it holds no record, moves it out of the way so
// that a player or support can still recover it.
class SaveFileReader {
public:
    // The largest file read as a record, and the largest the game writes (SaveManager refuses
    // to write a longer record, so what it writes always loads). The largest record real play
    // makes (365 days of history, ten top-ten entries with board-filling words, every
    // counter in the billions) is about 39 KB, a typical one a few KB: the limit leaves
    // room for four hundred times that, and for keys the game does not know.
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
        // The real numbers of the file as they were written, so that writing the record back
        // keeps them as they were instead of the longer form the JSON library would give.
        RealTexts real_texts;
    };

    static Result read(const std::filesystem::path& path);

    // Whether a text nests lists and objects deeper than MAX_DEPTH (strings are skipped).
    static bool too_deep(std::string_view text);

    // Renames the file at `path` to "<path>.corrupt-<unix seconds>" (with "-2", "-3", ...
    // appended if that name is taken). False when it could not be moved.
    // Only a path that exists is set aside; a link is followed, so the file it points at is
    // what moves and the link stays for the fresh record.
    static bool set_aside(const std::filesystem::path& path, int64_t unix_seconds);
};

}  // namespace glimdrop
