// Feeds arbitrary bytes to the run log's reader, as a damaged, cut or hostile file would.
// Half the inputs are taken as whole files; the other half as a body that this target wraps
// in a good prefix and a good zlib stream itself, so that the fuzzer reaches the body's
// reader past the stream's checksum. Reading must never crash, hang, leak or allocate past
// the limits; a log that reads must write back to the same log.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "replay/run_log_reader.h"
#include "replay/run_log_writer.h"

namespace {

using glimdrop::RunLogReader;
using glimdrop::RunLogWriter;

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "run log fuzz: %s\n", what);
        std::abort();
    }
}

std::string wrapped(std::string_view body) {
    std::string out(RunLogWriter::MAGIC, 4);
    const uint32_t fields[] = {glimdrop::RunLog::FORMAT_VERSION, static_cast<uint32_t>(body.size())};
    for (const uint32_t value : fields)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    uLongf packed = compressBound(static_cast<uLong>(body.size()));
    std::string z(packed, '\0');
    require(compress2(reinterpret_cast<Bytef*>(z.data()), &packed, reinterpret_cast<const Bytef*>(body.data()),
                      static_cast<uLong>(body.size()), 1) == Z_OK,
            "zlib refused to compress");
    z.resize(packed);
    return out + z;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string bytes = (data[0] & 1) != 0 ? std::string(rest) : wrapped(rest);
    const RunLogReader::Reading reading = RunLogReader::read(bytes);
    if (!reading.log) {
        require(!reading.error.empty(), "a refusal without a message");
        require(reading.problem != RunLogReader::Problem::NONE, "a refusal without a problem");
        return 0;
    }
    require(reading.error.empty(), "a log read with an error");
    const RunLogReader::Reading again = RunLogReader::read(RunLogWriter::encode(*reading.log));
    require(again.log.has_value(), "a log that was read does not read once written again");
    require(*again.log == *reading.log, "a log written again reads differently");
    return 0;
}
