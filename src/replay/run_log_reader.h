#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "replay/run_log.h"

namespace glimdrop {

// Reads a run log's file, refusing anything that is not one whole log of a format this game
// knows: a truncated, corrupt, over-long or hostile file gives no log and a message that says
// what is wrong, in plain words. Nothing read can make it allocate more than the log's limits
// allow, or loop longer than its bytes.
class RunLogReader {
public:
    enum class Problem {
        NONE,
        UNREADABLE,    // the file could not be opened or read
        NOT_A_LOG,     // no run log's magic
        NEWER_FORMAT,  // a format version this game does not know yet
        TOO_LARGE,     // past the limits: 50 MiB inflated, or a week of deltas
        TRUNCATED,     // it ends before the log does
        CORRUPT,       // anything else that does not read as a log
    };

    struct Reading {
        std::optional<RunLog> log;
        Problem problem = Problem::NONE;
        std::string error;  // empty when the log was read
    };

    static Reading read(std::string_view bytes);
    static Reading read_file(const std::filesystem::path& path);
};

}  // namespace glimdrop
