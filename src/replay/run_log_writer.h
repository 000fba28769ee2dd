#pragma once

#include <string>

#include "replay/run_log.h"

namespace glimdrop {

// Turns a run log into the bytes of its file (docs/run-log.md): a twelve-byte prefix (the
// magic, the format version, the body's length), then the body deflated with zlib.
class RunLogWriter {
public:
    static constexpr char MAGIC[4] = {'G', 'D', 'R', 'L'};
    static constexpr size_t PREFIX_BYTES = 12;

    static std::string encode(const RunLog& log);
    // The body alone, before compression (benchmarks and the reader's tests).
    static std::string body(const RunLog& log);
    // The median of the deltas (0 for none): what the body writes each delta against.
    static uint32_t typical_delta(const std::vector<uint32_t>& deltas);
};

}  // namespace glimdrop
